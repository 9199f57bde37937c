// The value types of platform/common as fields. A vector may be written as one number for all its axes.
#include "platform/common/color.h"
#include "platform/common/curve.h"
#include "platform/common/vec.h"
#include "platform/reflect/reflect.h"

namespace gloam {

REFLECT(Vec2) {
    FIELDS(x, y);
    // One number fills both axes, so 3 becomes (3, 3). For a list or a map the reader returns
    // false, and the fields are read the usual way.
    type.Shorthand([](Vec2& value, const Node& node) {
        if (node.IsScalar()) value = Vec2(1, 1) * node.AsFloat();
        return node.IsScalar();
    });
}

REFLECT(Vec3) {
    FIELDS(x, y, z);
    type.Shorthand([](Vec3& value, const Node& node) {
        if (node.IsScalar()) value = Vec3(1, 1, 1) * node.AsFloat();
        return node.IsScalar();
    });
}

REFLECT(Vec2i) {
    FIELDS(x, y);
}

REFLECT(Rect) {
    FIELDS(x, y, width, height);
}

REFLECT(Color) {
    FIELDS(r, g, b, a);
    type.Shorthand([](Color& value, const Node& node) {
        if (!node.IsScalar()) return false;
        const std::optional<Color> color = Color::Parse(node.AsText());
        // Fail throws, so the dereference below is reached only with a parsed colour.
        if (!color) node.Fail(Format("\"{0}\" is not a colour", node.AsText()));
        value = *color;
        return true;
    });
}

REFLECT(Curve) {
    FIELDS(keys, smooth);
    type.Shorthand([](Curve& curve, const Node& node) {
        if (node.IsScalar()) curve.keys = {{0, node.AsFloat()}};
        if (node.IsList()) curve.keys = ReadAs<std::vector<Vec2>>(node);
        // A map goes on to be read by field name, which is how smooth can be set. A null node
        // counts as handled and leaves the curve unchanged.
        return !node.IsMap();
    });
}

}  // namespace gloam
