/*
 * Ties one key of the stored preferences to a typed comparison and a typed write. The variableType
 * decides which value field and which accessor are used, so it has to agree between reading and
 * writing a key. The object itself stays unchanged, which is why all methods are const.
 */
#include "game/world/serialized_variable.h"

#include "game/core/file_based_prefs.h"

namespace gloam {
namespace {

using Prefs = FileBasedPrefs;
using Logic = SerializedVariable::LogicalTypes;

// The caller supplies equality so that floats can use a tolerance, while the ordering tests
// compare raw values. A float a hair below the value can therefore satisfy both Equals and Less.
template <class Number>
bool Holds(Logic logic, Number stored, Number value, bool equal) {
    switch (logic) {
        case Logic::Equals: return equal;
        case Logic::NotEquals: return !equal;
        case Logic::Greater: return stored > value;
        case Logic::GreaterOrEquals: return stored >= value;
        case Logic::Less: return stored < value;
        case Logic::LessOrEquals: return stored <= value;
    }
    // Reached only if logic holds a number outside the enum.
    return false;
}

}  // namespace

REFLECT_ENUM(SerializedVariable::VariablesTypes, Int, Float, String);
REFLECT_ENUM(SerializedVariable::LogicalTypes, Equals, NotEquals, Greater, GreaterOrEquals, Less, LessOrEquals);

REFLECT(SerializedVariable, Asset) {
    FIELDS(variableID, variableType, logicType, valueINT, valueFLOAT, valueSTRING, incrementOnActivate, useDirectStore);
}

bool SerializedVariable::IsPerformed() const {
    if (variableType == VariablesTypes::String) return Prefs::GetString(variableID) == valueSTRING;
    if (variableType == VariablesTypes::Float) {
        const float stored = Prefs::GetFloat(variableID);
        return Holds(logicType, stored, valueFLOAT, Approximately(stored, valueFLOAT));
    }
    const int stored = Prefs::GetInt(variableID);
    return Holds(logicType, stored, valueINT, stored == valueINT);
}

void SerializedVariable::Activate() const {
    // With valueINT 4 the step stores 5, which satisfies a Greater condition on the same 4. Texts
    // ignore the step.
    const int step = incrementOnActivate ? 1 : 0;
    switch (variableType) {
        case VariablesTypes::Int: return Prefs::SetInt(variableID, valueINT + step);
        case VariablesTypes::Float: return Prefs::SetFloat(variableID, valueFLOAT + step);
        case VariablesTypes::String: return Prefs::SetString(variableID, valueSTRING);
    }
}

std::string SerializedVariable::GetValue() const {
    if (variableType == VariablesTypes::String) return Prefs::GetString(variableID);
    return variableType == VariablesTypes::Float ? ToText(Prefs::GetFloat(variableID))
                                                 : ToText(Prefs::GetInt(variableID));
}

bool SerializedVariable::HasKey() const {
    return Prefs::HasKey(variableID);
}

void SerializedVariable::RemovePrefs() const {
    Prefs::DeleteKey(variableID);
    // Saves at once after the deletion, whereas Activate makes no save call of its own.
    Prefs::ManualySave();
}

}  // namespace gloam
