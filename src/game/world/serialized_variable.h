// A stored value and a comparison with it: the condition of a dialogue line or a gate, and the way to fulfil one.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class SerializedVariable : public Asset {
public:
    enum class VariablesTypes { Int, Float, String };
    enum class LogicalTypes { Equals, NotEquals, Greater, GreaterOrEquals, Less, LessOrEquals };

    std::string variableID;  // the key
    VariablesTypes variableType = VariablesTypes::Int;
    LogicalTypes logicType = LogicalTypes::Equals;  // texts are always compared for equality
    int valueINT = 0;
    float valueFLOAT = 0;
    std::string valueSTRING;
    bool incrementOnActivate = true;
    bool useDirectStore = false;  // there is only the one store, so this changes nothing

    bool IsPerformed() const;
    // Stores the value, or one more than it, whatever was stored before.
    void Activate() const;

    // For tools.
    std::string GetValue() const;
    bool HasKey() const;
    void RemovePrefs() const;
};

}  // namespace gloam
