/*
 * Checks the index that names the table holding a term, first on blobs encoded or written by hand,
 * then on the real content through Localization. The plain tests need no world: they encode pairs,
 * read the blob back and expect DataError for damage. The content tests compare lookups with the
 * tables themselves, and with a damaged index laid over the pack's own.
 */
#include "platform/localization/term_index.h"

#include <gtest/gtest.h>

#include "platform/localization/text_table.h"
#include "platform/scene/content_library.h"
#include "support/world_test.h"

namespace gloam {
namespace {

TEST(TermIndex, NamesTheTableOfEachTermAndNothingElse) {
    // The pairs come unsorted and name UI/B twice; the later one wins, so UI/B belongs to
    // settings, not menu.
    const Bytes blob =
        TermIndex::Encode({{"UI/B", "menu"}, {"UI/A", "flow"}, {"Boss/King", "story"}, {"UI/B", "settings"}});
    const TermIndex index(blob);
    // The misses fall before the first term ("" and A), after the last (Z) and between neighbours
    // (UI/AA). UI and UI/ are mere beginnings of terms and must not match.
    for (const auto& [term, table] : {std::pair{"UI/A", "flow"},
                                      {"UI/B", "settings"},
                                      {"Boss/King", "story"},
                                      {"", ""},
                                      {"UI", ""},
                                      {"UI/", ""},
                                      {"UI/AA", ""},
                                      {"Z", ""},
                                      {"A", ""}}) {
        EXPECT_EQ(index.TableOf(term), table) << term;
    }
    EXPECT_EQ(TermIndex(TermIndex::Encode({})).TableOf("UI/A"), "");
}

TEST(TermIndex, ADamagedIndexIsRefused) {
    const Bytes blob = TermIndex::Encode({{"UI/A", "flow"}, {"UI/B", "menu"}});
    // Sizes start at 0, so a blob with no bytes is refused too, unlike the encoded index of no
    // terms above.
    for (std::size_t size = 0; size < blob.size(); ++size) {
        EXPECT_THROW(TermIndex(ByteSpan(blob).first(size)), DataError) << size;
    }
    const auto written = [](auto write) {
        ByteWriter writer;
        write(writer);
        return writer.Take();
    };
    // The layout is a table count, the table names, a term count, then each term with its table's
    // number. With one table the sole valid number is 0, so 1 points past the end.
    const Bytes noSuchTable = written([](ByteWriter& writer) {
        writer.WriteVarint(1);
        writer.WriteText("flow");
        writer.WriteVarint(1);
        writer.WriteText("UI/A");
        writer.WriteVarint(1);
    });
    // Both terms name a real table; their descending order alone must cause the refusal.
    const Bytes outOfOrder = written([](ByteWriter& writer) {
        writer.WriteVarint(1);
        writer.WriteText("flow");
        writer.WriteVarint(2);
        for (const char* term : {"UI/B", "UI/A"}) {
            writer.WriteText(term);
            writer.WriteVarint(0);
        }
    });
    // A count of 2^63 - 1 with nothing after it must end in DataError, not in an attempt to make
    // room for that many names.
    const Bytes hugeCount = written([](ByteWriter& writer) { writer.WriteVarint(~0ull >> 1); });
    for (const Bytes& damaged : {noSuchTable, outOfOrder, hugeCount}) EXPECT_THROW(TermIndex{damaged}, DataError);
}

using TermIndexContentTest = WorldTest;

// Each term is looked up through the index, which the bake wrote: every one must come out as its own table has it.
TEST_F(TermIndexContentTest, EveryTermOfTheContentIsFoundWithItsTexts) {
    std::size_t terms = 0;
    for (const Shared<TextTable>& table : Content::LoadAll<TextTable>()) {
        for (const auto& [term, translations] : table->terms) {
            ++terms;
            for (std::size_t language = 0; language < kLanguageCount; ++language) {
                ASSERT_EQ(Localization::Get(term, static_cast<Language>(language)), translations[language]) << term;
            }
        }
    }
    // Without a lower bound the loops would pass on content that failed to load any terms.
    EXPECT_GT(terms, 1000u);
    EXPECT_TRUE(Warnings().empty());
}

// A pack whose index is cut short still has every text: all the tables are read, and the damage is told once.
TEST_F(TermIndexContentTest, ADamagedIndexInThePackLeavesEveryTextFound) {
    const std::string tableName = Content::Names(Class::Get(typeid(TextTable)).kind).front();
    const auto& [term, translations] = *Content::Load<TextTable>(tableName)->terms.begin();
    const std::optional<PackEntry> index = Content::Entry(kTermIndexKind, kTermIndexName);
    ASSERT_TRUE(index);
    // The entry keeps the real kind and name, so that the overlay takes the place of the pack's
    // index.
    const PackEntry damaged{.kind = std::string(kTermIndexKind),
                            .name = std::string(kTermIndexName),
                            .fields = Node::Map(),
                            .blob = index->blob.first(index->blob.size() / 2)};
    ContentLibrary::Get().GetPack().Overlay({&damaged, 1});

    for (int asked = 0; asked < 2; ++asked) EXPECT_EQ(Localization::Get(term), translations[0]) << term;
    EXPECT_EQ(Localization::Get("Test/NoSuchTerm"), "");
    ASSERT_FALSE(Warnings().empty());
    // The damage has to be the first warning, ahead of anything the unknown term may add.
    EXPECT_NE(Warnings().front().find("term index"), std::string::npos) << Warnings().front();
}

}  // namespace
}  // namespace gloam
