/*
 * Runs a bake from the source tree to one list of entries. SortIntoBatches gives a file to the
 * first baker that fits, BakeContent calls the Prepare of the bakers one after another, then
 * BakeFile runs for the files on several threads, and Finish follows once the workers are done. A
 * failure in a baker is logged and the rest goes on. Results keep the order of the sorted paths,
 * however the threads finish.
 */
#include "bake/bakery.h"

#include <atomic>
#include <filesystem>
#include <thread>

#include "platform/common/files.h"
#include "platform/common/log.h"

namespace gloam {
namespace {

namespace fs = std::filesystem;

// A static inside a function, so that bakers can register at startup in whichever order their
// files are initialized.
std::vector<BakerFactory>& Factories() {
    static std::vector<BakerFactory> factories;
    return factories;
}

// One baker with its files.
struct Batch {
    std::unique_ptr<Baker> baker;
    std::vector<SourceFile> files;
    std::uint64_t cacheSeed = 0;
    std::vector<std::vector<BakedEntry>> results;
};

void LogFailures(std::string_view subject, const std::function<void()>& action) {
    try {
        action();
    } catch (const DataError& mistake) {
        // This message already names file and line; other exceptions get the subject in front.
        Log::Error(mistake.what());
    } catch (const std::exception& failure) {
        Log::Error("{0}: {1}", subject, failure.what());
    }
}

std::vector<std::string> ListSources(const fs::path& project) {
    std::vector<std::string> paths;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(project / "content")) {
        const bool hidden = entry.path().filename().string().starts_with('.');
        if (entry.is_regular_file() && !hidden) paths.push_back(entry.path().lexically_relative(project));
    }
    // Directories are listed in no particular order; sorting keeps Finish and the reports of
    // duplicates the same from run to run.
    std::ranges::sort(paths);
    return paths;
}

std::vector<Batch> SortIntoBatches(const std::string& project) {
    std::vector<Batch> batches;
    for (const BakerFactory create : Factories()) batches.push_back({create()});
    // Longest suffix first, so that the search below stops at the best match: a baker for
    // ".x.yaml" comes before one for ".yaml".
    std::ranges::sort(batches, std::greater(), [](const Batch& batch) {
        return std::pair(batch.baker->Suffix().size(), batch.baker->Suffix());
    });
    for (const std::string& path : ListSources(project)) {
        const auto batch = std::ranges::find_if(batches, [&](Batch& b) { return path.ends_with(b.baker->Suffix()); });
        if (batch == batches.end()) {
            Log::Warning("{0}:1: nothing bakes this kind of file", path);
        } else {
            batch->files.push_back({path, files::ReadText((fs::path(project) / path).string())});
        }
    }
    return batches;
}

// DecodeEntries must read the same fields in the same order. No count is written: the reader goes
// on until no bytes remain, so an empty list is stored as an empty file.
Bytes EncodeEntries(const std::vector<BakedEntry>& entries) {
    ByteWriter out;
    for (const BakedEntry& entry : entries) {
        for (const std::string* text : {&entry.kind, &entry.name, &entry.type, &entry.path}) out.WriteText(*text);
        entry.fields.Encode(out);
        out.WriteBlob(entry.blob);
    }
    return out.Take();
}

std::vector<BakedEntry> DecodeEntries(ByteSpan bytes) {
    std::vector<BakedEntry> entries;
    for (ByteReader in(bytes); in.Remaining() > 0;) {
        BakedEntry& entry = entries.emplace_back();
        for (std::string* text : {&entry.kind, &entry.name, &entry.type, &entry.path}) *text = in.ReadText();
        entry.fields = Node::Decode(in);
        const ByteSpan blob = in.ReadBlob();
        entry.blob.assign(blob.begin(), blob.end());
    }
    return entries;
}

std::vector<BakedEntry> BakeFile(const Batch& batch, const SourceFile& file, const BakeSettings& settings) {
    // The seed holds the version and what Prepare returned; path and text are hashed on top, so a
    // change in one of them leads to another cache file.
    const std::uint64_t key = HashBytes(AsBytes(file.text), HashBytes(AsBytes(file.path), batch.cacheSeed));
    const std::string cacheFile = settings.cacheFolder + "/" + std::to_string(key);
    if (settings.readCache && files::Exists(cacheFile)) {
        try {
            return DecodeEntries(files::Read(cacheFile));
        } catch (const DataError&) {
            Log::Warning("The cached result of {0} is damaged; baking it again", file.path);
        }
    }
    // A bake that throws writes nothing to the cache, so its mistakes are reported again at the
    // next run.
    std::vector<BakedEntry> entries = batch.baker->Bake(file);
    // The cache only saves time: on a read-only or full disk the bake goes on without it, and says so once.
    try {
        files::Write(cacheFile, EncodeEntries(entries));
    } catch (const FileError& failure) {
        static std::atomic_flag told;
        if (!told.test_and_set()) Log::Warning("The bake keeps no cache: {0}", failure.what());
    }
    return entries;
}

void RunInParallel(const std::vector<std::function<void()>>& jobs) {
    std::atomic<std::size_t> next = 0;
    // Declared after the counter, so that the threads are joined before it goes away.
    // hardware_concurrency may return 0, hence the minimum of one.
    std::vector<std::jthread> workers(std::max(1u, std::thread::hardware_concurrency()));
    for (std::jthread& worker : workers) {
        worker = std::jthread([&] {
            // The counter gives out an index only once, so no job runs twice. A job must not
            // throw, as that would end the program; BakeContent wraps its jobs in LogFailures.
            for (std::size_t job; (job = next++) < jobs.size();) jobs[job]();
        });
    }
}

void ReportDuplicates(const std::vector<BakedEntry>& entries) {
    std::map<std::pair<std::string_view, std::string_view>, const BakedEntry*> seen;
    for (const BakedEntry& entry : entries) {
        // The first definition stays in the map, so a third one is reported against it as well.
        // The keys are views into the entries.
        const auto [first, isNew] = seen.try_emplace({entry.kind, entry.name}, &entry);
        if (isNew) continue;
        Log::Error("{0}: the {1} \"{2}\" is already defined at {3}", entry.fields.Origin(), entry.kind, entry.name,
                   first->second->fields.Origin());
    }
}

}  // namespace

bool RegisterBaker(BakerFactory create) {
    Factories().push_back(create);
    return true;
}

std::vector<BakedEntry> BakeContent(const BakeSettings& settings) {
    std::vector<Batch> batches = SortIntoBatches(settings.projectFolder);
    std::vector<std::function<void()>> jobs;
    for (Batch& batch : batches) {
        LogFailures(batch.baker->Suffix(), [&] {
            // If Prepare throws, the results stay empty and this baker gets no jobs.
            batch.cacheSeed = HashBytes(AsBytes(batch.baker->Prepare(batch.files)), batch.baker->Version());
            batch.results.resize(batch.files.size());
        });
        for (std::size_t i = 0; i < batch.results.size(); ++i) {
            // The index is copied because the loop moves on before the job runs. A job writes only
            // to its own slot, so the results need no lock.
            jobs.emplace_back([&, i] {
                LogFailures(batch.files[i].path, [&] { batch.results[i] = BakeFile(batch, batch.files[i], settings); });
            });
        }
    }
    RunInParallel(jobs);

    std::vector<BakedEntry> all;
    for (Batch& batch : batches) {
        std::vector<BakedEntry> entries;
        for (std::vector<BakedEntry>& result : batch.results) std::ranges::move(result, std::back_inserter(entries));
        LogFailures(batch.baker->Suffix(), [&] { batch.baker->Finish(entries); });
        std::ranges::move(entries, std::back_inserter(all));
    }
    ReportDuplicates(all);
    return all;
}

std::vector<PackEntry> ToPackEntries(std::vector<BakedEntry>& entries) {
    std::vector<PackEntry> packed;
    packed.reserve(entries.size());
    for (BakedEntry& entry : entries) {
        packed.push_back({entry.kind, entry.name, entry.path.empty() ? entry.name : entry.path, entry.type,
                          std::move(entry.fields), entry.blob});
    }
    return packed;
}

}  // namespace gloam
