#include "platform/scene/ref.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <new>
#include <vector>

#include "platform/reflect/type_name.h"

namespace gloam {
namespace {

using detail::Slot;

constexpr std::size_t kWordBits = 64;

std::size_t PageBytes() {
    static const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    return page;
}

// The handles' slots. They lie in chunks mapped by themselves, out of the general heap: the table grows while a scene
// is at its largest, and pieces of it cut from the heap then would keep the pages around them once the scene had
// freed the rest. A slot is taken lowest first, so that the tenants that outlive a scene gather at the start, and what
// the largest scene added is left as whole pages without tenants, which can go back to the system.
class SlotTable {
public:
    Slot* Take() {
        auto summary = std::ranges::find_if(wordsWithVacancy_, [](std::uint64_t word) { return word != 0; });
        if (summary == wordsWithVacancy_.end()) summary = AddChunk();
        const std::size_t word = static_cast<std::size_t>(summary - wordsWithVacancy_.begin()) * kWordBits +
                                 static_cast<std::size_t>(std::countr_zero(*summary));
        std::uint64_t& bits = vacant_[word];
        const std::size_t index = word * kWordBits + static_cast<std::size_t>(std::countr_zero(bits));
        bits &= bits - 1;
        if (bits == 0) *summary &= ~(std::uint64_t{1} << word % kWordBits);

        const std::size_t page = index / SlotsPerPage();
        pageGivenBack_[page] = false;
        Slot& slot = At(index);
        slot.generation = std::max(slot.generation, pageFloors_[page]);
        slot.index = static_cast<std::uint32_t>(index);
        return &slot;
    }

    void Vacate(Slot& slot) {
        slot.object = nullptr;
        ++slot.generation;
        const std::size_t word = slot.index / kWordBits;
        vacant_[word] |= std::uint64_t{1} << slot.index % kWordBits;
        wordsWithVacancy_[word / kWordBits] |= std::uint64_t{1} << word % kWordBits;
    }

    void GiveBackVacantPages() {
        const std::size_t wordsPerPage = SlotsPerPage() / kWordBits;
        const std::size_t pages = vacant_.size() / wordsPerPage;
        for (std::size_t page = 0; page < pages;) {
            if (!MayGiveBack(page, wordsPerPage)) {
                ++page;
                continue;
            }
            // A run of pages within one chunk goes back in one call.
            const std::size_t pagesPerChunk = kChunkSlots / SlotsPerPage();
            std::size_t end = page + 1;
            while (end < pages && end % pagesPerChunk != 0 && MayGiveBack(end, wordsPerPage)) ++end;
            for (std::size_t each = page; each < end; ++each) SetFloor(each);
            madvise(&At(page * SlotsPerPage()), (end - page) * PageBytes(), MADV_DONTNEED);
            page = end;
        }
    }

    std::size_t ResidentBytes() const {
        const std::size_t pagesPerChunk = kChunkSlots / SlotsPerPage();
        std::vector<unsigned char> resident(pagesPerChunk);
        std::size_t pages = 0;
        for (Slot* chunk : chunks_) {
            mincore(chunk, kChunkSlots * sizeof(Slot), resident.data());
            pages += static_cast<std::size_t>(
                std::ranges::count_if(resident, [](unsigned char page) { return (page & 1) != 0; }));
        }
        return pages * PageBytes();
    }

    std::uint64_t lastId = 0;

private:
    static constexpr std::size_t kChunkSlots = 4096;  // 64 KB, a whole number of pages
    static std::size_t SlotsPerPage() { return PageBytes() / sizeof(Slot); }

    Slot& At(std::size_t index) { return chunks_[index / kChunkSlots][index % kChunkSlots]; }

    std::vector<std::uint64_t>::iterator AddChunk() {
        void* const chunk =
            mmap(nullptr, kChunkSlots * sizeof(Slot), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (chunk == MAP_FAILED) throw std::bad_alloc();
        chunks_.push_back(static_cast<Slot*>(chunk));  // zeros, as a slot that was never taken is
        const std::size_t firstWord = vacant_.size();
        vacant_.resize(firstWord + kChunkSlots / kWordBits, ~std::uint64_t{0});
        wordsWithVacancy_.resize((vacant_.size() + kWordBits - 1) / kWordBits);
        for (std::size_t word = firstWord; word < vacant_.size(); ++word) {
            wordsWithVacancy_[word / kWordBits] |= std::uint64_t{1} << word % kWordBits;
        }
        pageFloors_.resize(vacant_.size() * kWordBits / SlotsPerPage());
        pageGivenBack_.resize(pageFloors_.size());
        return wordsWithVacancy_.begin() + static_cast<std::ptrdiff_t>(firstWord / kWordBits);
    }

    bool MayGiveBack(std::size_t page, std::size_t wordsPerPage) const {
        if (pageGivenBack_[page]) return false;
        const auto first = vacant_.begin() + static_cast<std::ptrdiff_t>(page * wordsPerPage);
        return std::all_of(first, first + static_cast<std::ptrdiff_t>(wordsPerPage),
                           [](std::uint64_t bits) { return bits == ~std::uint64_t{0}; });
    }

    // A page given back reads as zeros: its slots' generations must not start again from nothing, or a handle to one
    // of their old tenants would take the next one for its own.
    void SetFloor(std::size_t page) {
        const Slot* const first = &At(page * SlotsPerPage());
        for (const Slot* slot = first; slot != first + SlotsPerPage(); ++slot) {
            pageFloors_[page] = std::max(pageFloors_[page], slot->generation);
        }
        pageGivenBack_[page] = true;
    }

    std::vector<Slot*> chunks_;
    std::vector<std::uint64_t> vacant_;            // a bit for each slot, set while it has no tenant
    std::vector<std::uint64_t> wordsWithVacancy_;  // a bit for each word of `vacant_` that has a bit set
    // For each page, a generation above that of every tenant that its slots had before it was last given back.
    std::vector<std::uint32_t> pageFloors_;
    std::vector<bool> pageGivenBack_;  // and not written since
};

// Never destroyed: static Refs may be tested until the process ends.
SlotTable& Table() {
    static SlotTable& table = *new SlotTable;
    return table;
}

}  // namespace

void detail::ThrowEmptyReference(const std::type_info& handle) {
    throw EmptyReferenceError("used an empty " + TypeName(handle));
}

void GiveBackVacantHandleSlots() {
    Table().GiveBackVacantPages();
}

std::size_t ResidentHandleSlotBytes() {
    return Table().ResidentBytes();
}

Object::Object() : slot_(Table().Take()), id_(++Table().lastId) {
    slot_->object = this;
}

Object::~Object() {
    Expire();
}

void Object::Expire() {
    if (slot_ == &detail::emptySlot) return;
    Table().Vacate(*std::exchange(slot_, &detail::emptySlot));
}

}  // namespace gloam
