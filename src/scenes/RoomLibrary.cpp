#include "scenes/RoomLibrary.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/Log.h"
#include "scenes/RoomPrefab.h"
#include "scenes/RoomSchema.h"

namespace {
// Enough workers to read the 44 files in a millisecond or two; more only add start-up cost.
constexpr unsigned kMaxWorkers = 4;
}  // namespace

RoomLibrary::RoomLibrary(std::string folder) : folder_(std::move(folder)), byId_(RoomLoader::roomCount, -1) {}

RoomLibrary::~RoomLibrary() {
    // Nothing is waited for any more: the workers stop after the file they are reading.
    next_ = entries_.size();
    if (worker_.joinable()) worker_.join();
}

std::shared_ptr<RoomLibrary> RoomLibrary::Start(const std::string& folder) {
    std::shared_ptr<RoomLibrary> lib(new RoomLibrary(folder));
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        lib->listError_ = folder + ": file: the room folder does not exist";
        return lib;
    }
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        std::string name = entry.path().filename().string();
        // Only room maps: the Tiled project and session files share the folder.
        if (entry.is_regular_file() && RoomLoader::FileNumber(name) >= 0)
            files.push_back(entry.path().string());
    }
    std::sort(files.begin(), files.end());
    lib->entries_.resize(files.size());
    for (size_t i = 0; i < files.size(); ++i) {
        lib->entries_[i].path = files[i];
        int id = RoomLoader::FileNumber(std::filesystem::path(files[i]).filename().string());
        if (id < RoomLoader::roomCount) lib->byId_[static_cast<size_t>(id)] = static_cast<int>(i);
    }
    // The schema is made once, here, before any worker reads it.
    RoomSchema::Get();
    const unsigned workers = std::min<unsigned>({std::max(2u, std::thread::hardware_concurrency()) - 1,
                                                 kMaxWorkers, static_cast<unsigned>(files.size())});
    // The first worker starts the others: making a thread costs the one that makes it, and the
    // caller is about to read the opening rooms itself.
    RoomLibrary* self = lib.get();
    try {
        lib->worker_ = std::thread([self, workers] {
            std::vector<std::thread> others;
            for (unsigned t = 1; t < workers; ++t) {
                try {
                    others.emplace_back([self] { self->Help(std::string::npos); });
                } catch (const std::system_error&) {
                    break;  // the ones there do the rest
                }
            }
            self->Help(std::string::npos);
            for (auto& t : others) t.join();
        });
    } catch (const std::system_error&) {
        // No thread at all: whoever waits reads the files.
    }
    return lib;
}

void RoomLibrary::Read(size_t index) {
    Entry& e = entries_[index];
    RoomLoader::Room room;
    std::string error;
    const bool ok = RoomLoader::LoadFile(e.path, room, error);
    {
        std::lock_guard lock(mutex_);
        e.room = std::move(room);
        e.error = std::move(error);
        e.ok = ok;
        e.done = true;
        ++finished_;
    }
    doneChanged_.notify_all();
}

void RoomLibrary::Help(size_t until) {
    while (true) {
        size_t i = next_.load();
        do {
            if (i >= entries_.size() || i > until) return;
        } while (!next_.compare_exchange_weak(i, i + 1));
        Read(i);
    }
}

void RoomLibrary::WaitDone(size_t index) {
    Help(index);
    std::unique_lock lock(mutex_);
    doneChanged_.wait(lock, [&] { return entries_[index].done; });
}

bool RoomLibrary::AllDone() const {
    return finished_.load() == entries_.size();
}

bool RoomLibrary::ReadyUpTo(int lastId, std::string* error) {
    // Without a worker (a build without threads) nobody would check the other files behind the
    // run: they are all read now, as before a full start.
    if (!worker_.joinable()) Help(std::string::npos);
    bool sound = listError_.empty();
    for (int id = 0; sound && id <= lastId && id < RoomLoader::roomCount; ++id) {
        const int index = byId_[static_cast<size_t>(id)];
        if (index < 0) {
            sound = false;
            break;
        }
        WaitDone(static_cast<size_t>(index));
        std::lock_guard lock(mutex_);
        sound = entries_[static_cast<size_t>(index)].ok;
    }
    if (sound) return true;
    // A broken start is reported as a whole, every file's problems at once.
    WaitAll(nullptr, error);
    return false;
}

bool RoomLibrary::WaitAll(std::vector<RoomLoader::Room>* rooms, std::string* error) {
    if (rooms) rooms->clear();
    if (!listError_.empty()) {
        if (error) *error = listError_;
        return false;
    }
    Help(std::string::npos);
    std::unique_lock lock(mutex_);
    doneChanged_.wait(lock, [&] { return AllDone(); });
    std::string problems = Problems();
    if (!problems.empty()) {
        if (error) *error = problems;
        return false;
    }
    if (rooms)
        for (int index : byId_) rooms->push_back(entries_[static_cast<size_t>(index)].room);
    return true;
}

bool RoomLibrary::Sound(std::string* error) const {
    if (!listError_.empty()) {
        if (error) *error = listError_;
        return false;
    }
    const bool allDone = AllDone();
    std::lock_guard lock(mutex_);
    const bool broken =
        std::any_of(entries_.begin(), entries_.end(), [](const Entry& e) { return e.done && !e.ok; });
    if (!broken && (!allDone || std::find(byId_.begin(), byId_.end(), -1) == byId_.end())) return true;
    if (error) *error = Problems();
    return false;
}

std::string RoomLibrary::Problems() const {
    std::vector<std::string> lines;
    for (const Entry& e : entries_)
        if (e.done && !e.ok) lines.push_back(e.error);
    for (int id = 0; id < RoomLoader::roomCount; ++id) {
        if (byId_[static_cast<size_t>(id)] >= 0) continue;
        char name[16];
        std::snprintf(name, sizeof name, "room_%02d.tmj", id);
        lines.push_back(std::string(name) + ": file: missing: the game needs rooms 00 to " +
                        std::to_string(RoomLoader::roomCount - 1));
    }
    return RoomLoader::JoinLines(lines);
}

const RoomLoader::Room* RoomLibrary::Get(int id) {
    if (id < 0 || id >= RoomLoader::roomCount || byId_[static_cast<size_t>(id)] < 0) return nullptr;
    const auto index = static_cast<size_t>(byId_[static_cast<size_t>(id)]);
    WaitDone(index);
    // Once done, an entry never changes again: it may be read without the lock.
    const Entry& e = entries_[index];
    if (!e.ok) Log::Error("ROOMS: room " + std::to_string(id) + " is not built: " + e.error);
    return e.ok ? &e.room : nullptr;
}

const RoomLoader::Room* RoomLibrary::Peek(int id) const {
    if (id < 0 || id >= RoomLoader::roomCount || byId_[static_cast<size_t>(id)] < 0) return nullptr;
    const Entry& e = entries_[static_cast<size_t>(byId_[static_cast<size_t>(id)])];
    std::lock_guard lock(mutex_);
    return e.done && e.ok ? &e.room : nullptr;
}

std::vector<Prefab> RoomLibrary::Prefabs() {
    std::vector<Prefab> out;
    std::shared_ptr<RoomLibrary> self = shared_from_this();
    for (int id = 0; id < RoomLoader::roomCount; ++id) {
        char name[16];
        std::snprintf(name, sizeof name, "room_%02d", id);
        out.push_back(
            RoomPrefab::Make(name, [self, id](bool wait) -> std::shared_ptr<const RoomLoader::Room> {
                const RoomLoader::Room* room = wait ? self->Get(id) : self->Peek(id);
                // Shares the library's ownership: the room lives as long as anyone holds it.
                return room ? std::shared_ptr<const RoomLoader::Room>(self, room) : nullptr;
            }));
    }
    return out;
}
