// A line of dialogue as an XML file: one element for each of its own values.
#include <ranges>

#include "game/world/dialogue_node.h"
#include "platform/common/files.h"
#include "platform/common/text.h"
#include "platform/scene/app.h"

namespace gloam {
namespace {

// The ampersand has to come first: were it last, a "<" already turned into "&lt;" would become
// "&amp;lt;".
constexpr std::pair<std::string_view, std::string_view> kEntities[] = {{"&", "&amp;"}, {"<", "&lt;"}, {">", "&gt;"}};

std::string Element(std::string_view name, std::string value) {
    for (const auto& [plain, entity] : kEntities) value = text::Replace(value, plain, entity);
    return Format("  <{0}>{1}</{0}>\n", name, value);
}

// Returns what stands between the first opening tag of that name and the next closing one,
// whitespace included, with the entities turned back into plain characters.
std::string ValueOf(const std::string& document, std::string_view name) {
    const std::string opening = Format("<{0}>", name);
    const size_t start = document.find(opening);
    // A missing opening tag leaves start at npos, from which nothing is found, so the one check
    // below covers both tags.
    const size_t end = document.find(Format("</{0}>", name), start);
    if (end == std::string::npos) throw DataError(Format("the dialogue has no element '{0}'", name));
    std::string value = document.substr(start + opening.size(), end - start - opening.size());
    // Backwards, so that the ampersand of an entity is restored last.
    for (auto entry = std::rbegin(kEntities); entry != std::rend(kEntities); ++entry) {
        // The literal text "&lt;" is stored as "&amp;lt;". With the ampersand restored last it
        // comes back as "&lt;" and not as "<".
        value = text::Replace(value, entry->second, entry->first);
    }
    return value;
}

}  // namespace

Shared<DialogueNode> DialogueNode::Load(const std::string& path) {
    const std::string document = files::ReadText(App::Options().dataFolder + "/DialoguesData/" + path);
    Shared<DialogueNode> node = MakeAsset<DialogueNode>();
    // Any group other than "Camp" is read as Tutorial, without an error.
    node->_group = ValueOf(document, "group") == "Camp" ? DialogueGroups::Camp : DialogueGroups::Tutorial;
    node->_dialogueValue = ValueOf(document, "term");
    node->dialogueRU = ValueOf(document, "dialogueRU");
    node->dialogueEN = ValueOf(document, "dialogueEN");
    node->richText = ValueOf(document, "richText") == "true";
    return node;
}

// The line names the file, but has no say in its folder.
void DialogueNode::Save(const DialogueNode& node, const std::string& path) {
    // A slash in the English draft would otherwise name a subfolder: "Yes/No" is written to
    // "Yes_No.xml". Lines with the same draft and path share one file, and the later one replaces
    // the earlier.
    const std::string file = App::Options().dataFolder + path + text::Replace(node.dialogueEN, "/", "_") + ".xml";
    files::WriteText(file, "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<DialogueNode>\n" +
                               Element("group", EnumName(node._group)) + Element("term", node._dialogueValue.term) +
                               Element("dialogueRU", node.dialogueRU) + Element("dialogueEN", node.dialogueEN) +
                               Element("richText", node.richText ? "true" : "false") + "</DialogueNode>\n");
    Log::Info("Saved Successfully ({0})", file);
}

}  // namespace gloam
