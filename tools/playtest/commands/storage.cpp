/*
 * Stores, prints and checks single values in the main key-value store; `get` and `expect stored`
 * turn a value into text the same way, so a script can expect exactly what `get` prints.
 */
#include "platform/storage/key_value_store.h"
#include "playtest/command.h"

namespace gloam {
namespace {

KeyValueStore::Value ParseValue(const std::string& text) {
    // Integers come first, because "3" would parse as a float too and be stored as one.
    if (const auto integer = ParseInt(text)) return *integer;
    if (const auto real = ParseFloat(text)) return *real;
    return text;
}

std::string StoredText(const std::string& key) {
    const KeyValueStore::Value* value = KeyValueStore::Main().Find(key);
    // A missing key reads as a word, so scripts can expect that as well.
    return value ? std::visit([](const auto& held) { return ToText(held); }, *value) : "absent";
}

}  // namespace

PLAYTEST_COMMAND("set", "KEY VALUE", "stores an integer (3), a float (3.0) or else a text") {
    KeyValueStore::Main().Set(args.Text(0), ParseValue(args.Rest(1)));
}

PLAYTEST_COMMAND("get", "KEY", "prints a stored value") {
    playtest.Print(Format("{0} = {1}", args.Text(0), StoredText(args.Text(0))));
}

PLAYTEST_COMMAND("expect stored", "KEY VALUE", "fails unless `get` would print this value, or `absent`") {
    const std::string stored = StoredText(args.Text(0));
    if (stored != args.Rest(1)) Playtest::Fail(Format("{0} is {1}, not {2}", args.Text(0), stored, args.Rest(1)));
}

}  // namespace gloam
