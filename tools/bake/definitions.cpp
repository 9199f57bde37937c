/*
 * Bakes definitions in two steps. Bake looks at one file alone and only splits each key into type,
 * name and path, so its result can be cached. Finish sees the definitions of all the files,
 * settles their kinds and lets an Expander merge bases across files. AddDefinitions takes the same
 * two steps for a single file and falls back on the authored definitions in the loaded content.
 */
#include "bake/definitions.h"

#include "bake/bakery.h"
#include "bake/expander.h"
#include "platform/common/log.h"
#include "platform/scene/content_library.h"

namespace gloam {
namespace {

constexpr std::string_view kContentFolder = "content/";

// Definitions are packed a second time as they were authored, so that later ones can inherit from them.
std::string AuthoredKind(std::string_view kind) {
    return Format("authored {0}", kind);
}

// "content/items/swords.yaml" gives its entries the paths "items/NAME".
std::string ResourcePath(std::string_view file, std::string_view name) {
    if (file.starts_with(kContentFolder)) file.remove_prefix(kContentFolder.size());
    // Without a slash rfind gives npos, and adding 1 wraps round to 0: the path is then just the
    // name.
    return Format("{0}{1}", file.substr(0, file.rfind('/') + 1), name);
}

// The kind of an asset comes from its class, which a cached entry cannot know.
void SettleKind(BakedEntry& entry) {
    if (entry.type == "scene" || entry.type == "template") {
        entry.kind = std::exchange(entry.type, {});
        return;
    }
    const Class* type = Class::Find(entry.type);
    // Fails before the kind is set. By the empty kind Finish knows which entries to skip.
    if (!type || !type->IsA(typeid(Asset))) entry.fields.Fail(Format("there is no asset class {0}", entry.type));
    entry.kind = type->kind;
}

void LogMistakes(const std::function<void()>& action) {
    try {
        action();
    } catch (const DataError& mistake) {
        Log::Error(mistake.what());
    }
}

class DefinitionBaker final : public Baker {
public:
    DefinitionBaker() = default;
    explicit DefinitionBaker(Expander::Lookup fallback) : fallback_(std::move(fallback)) {}

    std::string_view Suffix() const override { return ".yaml"; }
    int Version() const override { return 1; }

    std::vector<BakedEntry> Bake(const SourceFile& file) const override {
        Node root = ParseYaml(file);
        if (!root.IsMap() && !root.IsNull()) root.Fail("expected a map of definitions");
        std::vector<BakedEntry> entries;
        for (Node& definition : root.Items()) {
            // A copy, as the definition is moved from below.
            const std::string key = definition.Key();
            const std::size_t blank = key.find(' ');
            if (blank == std::string::npos)
                definition.Fail("expected \"scene NAME\", \"template NAME\" or \"Class NAME\"");
            // A name may be written as a whole resource path.
            const std::string written = key.substr(blank + 1);
            // "template units/Orc" has the path "units/Orc" and the name "Orc"; "template Orc" in
            // content/units/big.yaml comes to the same.
            const std::string name = written.substr(written.rfind('/') + 1);
            entries.push_back({.name = name,
                               .type = key.substr(0, blank),
                               .fields = std::move(definition),
                               .path = written == name ? ResourcePath(file.path, name) : written});
        }
        return entries;
    }

    void Finish(std::vector<BakedEntry>& entries) const override {
        std::vector<BakedEntry> authored = std::exchange(entries, {});
        // Holds views and pointers into the authored entries, so that list must stay as it is
        // while the expander works.
        std::map<std::pair<std::string_view, std::string_view>, const Node*> byName;
        for (BakedEntry& entry : authored) {
            LogMistakes([&] { SettleKind(entry); });
            // Of two definitions with the same kind and name, the first serves as the base.
            byName.emplace(std::pair<std::string_view, std::string_view>(entry.kind, entry.name), &entry.fields);
        }
        const Expander expander([&](std::string_view kind, std::string_view name) {
            // A base may be given by its path, of which only the last part counts here.
            // Definitions of this run come before the fallback.
            const auto found = byName.find({kind, name.substr(name.rfind('/') + 1)});
            return found != byName.end() ? found->second : fallback_ ? fallback_(kind, name) : nullptr;
        });
        for (const BakedEntry& entry : authored) {
            if (entry.kind.empty()) continue;
            // Goes in even if the definition is abstract or its expansion fails, so that it can
            // still serve as a base.
            entries.push_back({.kind = AuthoredKind(entry.kind), .name = entry.name, .fields = entry.fields});
            if (!entry.fields.Find("abstract")) LogMistakes([&] { entries.push_back(Expanded(entry, expander)); });
        }
    }

private:
    static BakedEntry Expanded(const BakedEntry& authored, const Expander& expander) {
        BakedEntry entry{authored.kind, authored.name, authored.type,
                         expander.Expand(authored.kind, authored.name, authored.fields)};
        const Class* type = Class::Find(entry.type);
        // A class with a "path" field of its own keeps the value as data; otherwise the key says
        // where the resource goes.
        const Node path = type && type->FindField("path") ? Node() : entry.fields.Take("path");
        entry.path = path.IsNull() ? authored.path : path.AsText();
        // For the name "Orc", "units/Orc" passes and "units/BigOrc" fails.
        if (entry.path != entry.name && !entry.path.ends_with("/" + entry.name)) path.Fail("it must end in the name");
        return entry;
    }

    Expander::Lookup fallback_;
};

}  // namespace

REGISTER_BAKER(DefinitionBaker);

void AddDefinitions(const SourceFile& file) {
    // A deque, because its nodes stay in place when more are added: the expander may still be
    // using one base while it looks up the next.
    std::deque<Node> bases;
    const DefinitionBaker baker([&](std::string_view kind, std::string_view name) -> const Node* {
        std::optional<PackEntry> base = Content::Entry(AuthoredKind(kind), name);
        return base ? &bases.emplace_back(std::move(base->fields)) : nullptr;
    });
    LogMistakes([&] {
        std::vector<BakedEntry> entries = baker.Bake(file);
        baker.Finish(entries);
        ContentLibrary::Get().GetPack().Overlay(ToPackEntries(entries));
    });
}

}  // namespace gloam
