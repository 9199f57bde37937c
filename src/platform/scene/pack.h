// The content pack: one file of named entries. It is mapped into memory, so an entry costs nothing until it is read.
#pragma once

#include <deque>
#include <map>
#include <memory>

#include "platform/scene/content.h"

namespace gloam {

class Pack {
public:
    // An entry as it lies in the file.
    struct Record {
        std::string_view path;
        std::string_view type;
        ByteSpan fields;
        ByteSpan blob;
    };
    using Section = std::map<std::string_view, Record>;

    static Bytes Encode(std::span<const PackEntry> entries);
    // The pack that belongs to the running program, in a build folder or installed.
    static std::string DefaultFile();

    // Throws FileError or DataError.
    explicit Pack(const std::string& file);

    // Adds entries, which replace those of the same kind and name.
    void Overlay(std::span<const PackEntry> entries);

    const std::map<std::string_view, Section>& Sections() const { return sections_; }
    const Section& SectionOf(std::string_view kind) const;
    std::optional<PackEntry> Read(std::string_view kind, std::string_view name) const;

    // Lets the system take back the pages of the file that have been read; they are read again when next needed.
    void ForgetReadPages() const;

private:
    void Index(ByteSpan bytes);

    std::shared_ptr<void> mapping_;
    std::size_t mappedBytes_ = 0;
    std::deque<Bytes> overlays_;
    std::map<std::string_view, Section> sections_;
};

}  // namespace gloam
