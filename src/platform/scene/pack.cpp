// A pack is a signature, an index (kind, name, path, type and two sizes per entry), and then each entry's fields and
// blob. With the index in one place, opening touches no other page.
#include "platform/scene/pack.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <tuple>
#include <vector>

#include "platform/common/files.h"

namespace gloam {
namespace {
constexpr std::string_view kSignature = "GLOAMPK1";
}

Bytes Pack::Encode(std::span<const PackEntry> entries) {
    // In the order of kind and name, so that opening files each entry at the end of its section. Entries of the same
    // kind and name keep their order, and the last of them is the one kept.
    std::vector<const PackEntry*> ordered;
    ordered.reserve(entries.size());
    for (const PackEntry& entry : entries) ordered.push_back(&entry);
    std::ranges::stable_sort(ordered, {}, [](const PackEntry* entry) { return std::tie(entry->kind, entry->name); });
    ByteWriter index;
    ByteWriter bodies;
    for (const PackEntry* next : ordered) {
        const PackEntry& entry = *next;
        for (const std::string* text : {&entry.kind, &entry.name, &entry.path, &entry.type}) index.WriteText(*text);
        const std::size_t start = bodies.Data().size();
        entry.fields.Encode(bodies);
        index.WriteVarint(bodies.Data().size() - start);
        index.WriteVarint(entry.blob.size());
        bodies.WriteRaw(entry.blob);
    }
    ByteWriter pack;
    pack.WriteRaw(AsBytes(kSignature));
    pack.WriteBlob(index.Data());
    pack.WriteRaw(bodies.Data());
    return pack.Take();
}

// Apart from the player's own data folder, which an install into a home folder would otherwise share.
std::string Pack::DefaultFile() {
    return files::ProgramFolder() + "/../share/games/gloamdelvers/content.pack";
}

Pack::Pack(const std::string& file) {
    const int handle = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    const off_t size = handle < 0 ? 0 : lseek(handle, 0, SEEK_END);
    void* const start = size > 0 ? mmap(nullptr, size, PROT_READ, MAP_PRIVATE, handle, 0) : MAP_FAILED;
    if (handle >= 0) close(handle);
    if (start == MAP_FAILED) throw FileError("Cannot read the content pack " + file);
    mapping_.reset(start, [size](void* address) { munmap(address, size); });
    mappedBytes_ = static_cast<std::size_t>(size);
    try {
        Index({static_cast<const std::uint8_t*>(start), static_cast<std::size_t>(size)});
    } catch (const DataError& damage) {
        throw DataError(Format("The content pack {0} is damaged: {1}", file, damage.what()));
    }
}

void Pack::Overlay(std::span<const PackEntry> entries) {
    Index(overlays_.emplace_back(Encode(entries)));
}

void Pack::Index(ByteSpan bytes) {
    ByteReader bodies(bytes);
    if (AsText(bodies.ReadRaw(kSignature.size())) != kSignature) throw DataError("it has the wrong signature");
    // Written in the order of kind and name, an entry's section is most often the last one's, and its place that
    // section's end.
    Section* section = nullptr;
    std::string_view sectionKind;
    for (ByteReader index(bodies.ReadBlob()); index.Remaining() > 0;) {
        const std::string_view kind = index.ReadText();
        if (!section || kind != sectionKind) section = &sections_[sectionKind = kind];
        const std::string_view name = index.ReadText();
        Record record;
        record.path = index.ReadText();
        record.type = index.ReadText();
        record.fields = bodies.ReadRaw(index.ReadVarint());
        record.blob = bodies.ReadRaw(index.ReadVarint());
        section->insert_or_assign(section->end(), name, record);
    }
}

const Pack::Section& Pack::SectionOf(std::string_view kind) const {
    static const Section kEmpty;
    const auto section = sections_.find(kind);
    return section == sections_.end() ? kEmpty : section->second;
}

// The mapping is private and never written, so dropping its pages loses nothing.
void Pack::ForgetReadPages() const {
    if (mapping_) madvise(mapping_.get(), mappedBytes_, MADV_DONTNEED);
}

std::optional<PackEntry> Pack::Read(std::string_view kind, std::string_view name) const {
    const Section& section = SectionOf(kind);
    const auto found = section.find(name);
    if (found == section.end()) return std::nullopt;
    const Record& record = found->second;
    ByteReader fields(record.fields);
    return PackEntry{std::string(kind),        std::string(name),    std::string(record.path),
                     std::string(record.type), Node::Decode(fields), record.blob};
}

}  // namespace gloam
