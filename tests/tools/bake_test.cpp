/*
 * Bakes content written in the tests and checks the templates, messages, cache files and packs
 * that come of it. Some tests add entries to the running world, others bake or write packs in the
 * fixture's data folder. Mistakes in content are logged rather than thrown, so a test that
 * provokes them has to collect them with TakeErrors or the fixture fails it; a damaged pack
 * throws.
 */
#include <gmock/gmock.h>

#include "bake/bakery.h"
#include "platform/common/text.h"
#include "platform/scene/pack.h"
#include "platform/scene/probe.h"
#include "support/world_test.h"

namespace gloam {

using testing::ElementsAre;
using testing::HasSubstr;
using BakeTest = WorldTest;

// The beast's limbs of 2 passes through t_body into the size of Left, and so into its Probe's
// number, while Leg1 gets its own index, 1. In $kind_tag the parameter is kind and the rest is
// plain text, which gives "leg_tag". The list [5] replaces [1, 2] instead of adding to it.
TEST_F(BakeTest, DefinitionsInheritOverrideAndTakeParameters) {
    AddContent(R"(
template t_limb:
  with: {size: 1, kind: arm}
  tag: $kind_tag
  Probe: {number: $size, numbers: [1, 2]}
  children: {Tip: {Probe: {}}, Spur: {}}
template t_body:
  abstract: true
  with: {limbs: 1}
  Probe: {number: 3, other: ^Left/Tip}
  children:
    Left: {base: t_limb, with: {size: $limbs}}
    Leg$index: {base: t_limb, repeat: $limbs, with: {size: $index, kind: leg}}
template Things/t_beast:
  base: t_body
  with: {limbs: 2}
  LoudProbe: {volume: 9}
  children:
    Left: {Probe: {numbers: [5]}}
    Left/Tip: {Probe: {number: 8}}
    Left/Spur: remove
)");
    const Ref<SceneObject> beast = Spawn("t_beast");
    // LoudProbe takes the place of the inherited Probe and keeps its fields, so there is one
    // component, with the number 3 from t_body and the volume 9 from t_beast.
    ASSERT_EQ(beast->ComponentList().size(), 1u);
    const Ref<LoudProbe> probe = beast->GetComponent<LoudProbe>();
    EXPECT_EQ(probe->number, 3);
    EXPECT_EQ(probe->volume, 9);
    // The reference is written in t_body, yet it leads to the Tip of the finished beast, whose
    // number t_beast sets to 8.
    EXPECT_EQ(probe->other->number, 8);
    EXPECT_EQ(beast->TemplatePath(), "Things/t_beast");
    EXPECT_EQ(beast->Find("Left")->GetComponent<Probe>()->number, 2);
    EXPECT_THAT(beast->Find("Left")->GetComponent<Probe>()->numbers, ElementsAre(5));
    EXPECT_EQ(beast->Find("Left")->ChildCount(), 1);
    EXPECT_EQ(beast->Find("Leg1")->GetComponent<Probe>()->number, 1);
    EXPECT_EQ(beast->Find("Leg1")->Tag(), "leg_tag");
    EXPECT_FALSE(Content::Template("t_body"));
}

TEST_F(BakeTest, MistakesAreReportedWithFileAndLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"Prob: {}", "no such component"},
        {"Probe: {numbr: 1}", "no such field"},
        {"Probe: {number: many}", "expected a whole number"},
        {"Probe: {object: ./Gone}", "no object"},
        {"Probe: {other: t_gone}", "no template"},
        {"Probe: {event: Shout}", "has a method Shout"},
        {"Probe: {event: 'Note(1, 2)'}", "takes 1 arguments"},
        {"Probe: {number: $gone}", "no parameter"},
        {"Probe: {number: 1, number: 2}", "written twice"},
        {"layer: Sky", "no layer"},
        {"base: t_gone", "no template"},
        {"children: {Gone/Deep: {}}", "no such child"},
        {"children: {Self: {base: NAME}}", "contains itself"},
    };
    int serial = 0;
    for (const auto& [line, complaint] : cases) {
        // Entries added earlier stay in the content, so each case needs a name of its own. NAME
        // stands for that name, which lets the last case put a template inside itself.
        const std::string name = Format("t_bad{0}", ++serial);
        AddContent(Format("\ntemplate {0}: {{{1}}}", name, text::Replace(line, "NAME", name)));
        Content::Template(name);
        // ElementsAre with one matcher asks for exactly one error, so a mistake that set off
        // further complaints would fail too. The line is 2 because the entry starts with a line
        // break.
        EXPECT_THAT(TakeErrors(), ElementsAre(AllOf(HasSubstr("content/test.yaml:2: "), HasSubstr(complaint)))) << line;
    }
}

TEST_F(BakeTest, OnlyChangedFilesAreBakedAgainAndDuplicatesAreFound) {
    const BakeSettings settings{DataFolder(), DataFolder() + "/cache"};
    files::WriteText(DataFolder() + "/content/a.yaml", "template t_a: {}");
    files::WriteText(DataFolder() + "/content/b.yaml", "template t_b: {}");
    BakeContent(settings);
    const std::size_t cached = files::List(settings.cacheFolder).size();
    files::WriteText(DataFolder() + "/content/b.yaml", "\ntemplate t_a: {}");
    BakeContent(settings);
    // One more file means that b.yaml got a new entry beside its old one, while the unchanged
    // a.yaml added none.
    EXPECT_EQ(files::List(settings.cacheFolder).size(), cached + 1);
    EXPECT_THAT(TakeErrors(),
                testing::Contains(HasSubstr("b.yaml:2: the template \"t_a\" is already defined at content/a")));
}

TEST_F(BakeTest, ATruncatedPackIsRefused) {
    const PackEntry entry{"asset", "a", "a", "A", Node::Text("fields")};
    const Bytes pack = Pack::Encode({&entry, 1});
    // Tries each length from nothing to one byte short of the whole, so a cut within a header, a
    // table or the data is met alike.
    for (std::size_t size = 0; size < pack.size(); ++size) {
        files::Write(DataFolder() + "/pack", ByteSpan(pack).first(size));
        EXPECT_THROW(Pack{DataFolder() + "/pack"}, std::runtime_error) << size;
    }
}

TEST_F(BakeTest, APackFindsEveryEntryInWhateverOrderItWasGivenAndKeepsTheLastOfAName) {
    // The name "a" occurs twice among the assets and once among the texts: "a2" must win over
    // "a1", and "ta" must stay apart from both. The four asset entries therefore make a section of
    // three, and "b", which is only a text, is not found as an asset.
    const std::vector<PackEntry> entries{
        {"texts", "b", "b", "T", Node::Text("b")},  {"asset", "z", "z", "A", Node::Text("z")},
        {"asset", "a", "a", "A", Node::Text("a1")}, {"texts", "a", "a", "T", Node::Text("ta")},
        {"asset", "m", "m", "A", Node::Text("m")},  {"asset", "a", "a", "A", Node::Text("a2")},
    };
    files::Write(DataFolder() + "/pack", Pack::Encode(entries));
    const Pack pack(DataFolder() + "/pack");
    for (const auto& [kind, name, fields] : {std::tuple{"asset", "a", "a2"},
                                             {"asset", "m", "m"},
                                             {"asset", "z", "z"},
                                             {"texts", "a", "ta"},
                                             {"texts", "b", "b"}}) {
        const std::optional<PackEntry> entry = pack.Read(kind, name);
        ASSERT_TRUE(entry) << kind << " " << name;
        EXPECT_EQ(entry->fields.AsText(), fields);
    }
    EXPECT_EQ(pack.SectionOf("asset").size(), 3u);
    EXPECT_FALSE(pack.Read("asset", "b"));
}

}  // namespace gloam
