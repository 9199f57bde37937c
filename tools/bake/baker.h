// A baker turns source files of one kind into pack entries. It registers itself in its .cpp: REGISTER_BAKER(SvgBaker).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/reflect/enumeration.h"
#include "platform/reflect/node.h"

namespace gloam {

struct SourceFile {
    std::string path;  // from the project's root: "content/art/heroes.svg"
    std::string text;
};

// With a `type`, the entry loads as an asset of that class: `fields` are read by reflection and OnLoad gets the blob.
struct BakedEntry {
    std::string kind;
    std::string name;
    std::string type;
    Node fields;  // give it an origin, so that errors about the entry name its file and line
    Bytes blob;
    std::string path;  // the resource path; the name unless set
};

// Mistakes in a source are thrown as DataError("file:line: problem").
class Baker {
public:
    virtual ~Baker() = default;

    // A file goes to the baker with the longest suffix that fits.
    virtual std::string_view Suffix() const = 0;
    // Results are cached by the file's path and text, this number, and what Prepare returns. Raise it with the code.
    virtual int Version() const = 0;
    // Sees all of the baker's files first. Returns whatever else than its own text the result of a file depends on.
    virtual std::string Prepare(const std::vector<SourceFile>& /*files*/) { return {}; }
    // Runs on several threads at once.
    virtual std::vector<BakedEntry> Bake(const SourceFile& file) const = 0;
    // Work across files, on all of the baker's entries in the order of their files. Runs at every bake: keep it quick.
    virtual void Finish(std::vector<BakedEntry>& /*entries*/) const {}
};

using BakerFactory = std::unique_ptr<Baker> (*)();
bool RegisterBaker(BakerFactory create);

// Every node knows its file and line. Throws DataError.
Node ParseYaml(const SourceFile& file);

// A further job of the program, run with the fresh pack loaded in a headless App: `bake NAME ARGUMENTS...`.
using BakeCommand = void (*)(const std::vector<std::string>& arguments);
bool RegisterBakeCommand(std::string_view name, std::string_view usage, BakeCommand run);

}  // namespace gloam

#define REGISTER_BAKER(T) \
    GLOAM_AT_STARTUP(::gloam::RegisterBaker([]() -> std::unique_ptr<::gloam::Baker> { return std::make_unique<T>(); }))
#define REGISTER_BAKE_COMMAND(name, usage, run) GLOAM_AT_STARTUP(::gloam::RegisterBakeCommand(name, usage, run))
