#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/Prefab.h"
#include "scenes/RoomLoader.h"

/// The room files of one folder, read and checked on worker threads, lowest id first, so that a
/// run can start as soon as the rooms it opens with are read while the others are still being
/// checked. A room is never built from a file that was not checked: asking for a room waits for
/// its file. Whoever waits also reads unclaimed files itself, so the reading ends even where no
/// worker thread could be started.
class RoomLibrary : public std::enable_shared_from_this<RoomLibrary> {
public:
    /// Lists the folder's room_NN.tmj files and starts reading them.
    static std::shared_ptr<RoomLibrary> Start(const std::string& folder);
    ~RoomLibrary();
    RoomLibrary(const RoomLibrary&) = delete;
    RoomLibrary& operator=(const RoomLibrary&) = delete;

    const std::string& folder() const { return folder_; }

    /// Waits until the files of rooms 0..`lastId` are read. True when each of them is present
    /// and sound; otherwise waits for every file and gives all their problems, as `WaitAll`.
    bool ReadyUpTo(int lastId, std::string* error);
    /// Waits for every file. False with every problem, one a line in file order ("FILE: WHERE:
    /// WHAT", and a line for each missing room); `rooms` (when given) gets the rooms by id.
    bool WaitAll(std::vector<RoomLoader::Room>* rooms, std::string* error);
    /// Without waiting: false with the problems found so far once a file read is broken (or,
    /// once all are read, a room is missing); true while none is.
    bool Sound(std::string* error) const;

    /// The checked room `id`, once its file is read; null when its file is missing or broken.
    const RoomLoader::Room* Get(int id);
    /// As Get, without waiting: null also while its file is not read yet.
    const RoomLoader::Room* Peek(int id) const;
    /// One template per room id; each builds its room from the checked file (waiting for it).
    std::vector<Prefab> Prefabs();

private:
    struct Entry {
        std::string path;
        RoomLoader::Room room;
        std::string error;
        bool ok = false;
        bool done = false;
    };

    explicit RoomLibrary(std::string folder);
    /// Reads unclaimed files, in order, until file `until` is claimed (every file for npos).
    void Help(size_t until);
    void Read(size_t index);
    void WaitDone(size_t index);
    bool AllDone() const;
    std::string Problems() const;  // of the files read so far; callers hold mutex_

    std::string folder_;
    std::string listError_;        // the folder itself could not be read
    std::vector<Entry> entries_;   // sorted by file name
    std::vector<int> byId_;        // index into entries_ per room id, -1 when no file
    std::atomic<size_t> next_{0};  // the next file to claim
    std::atomic<size_t> finished_{0};
    mutable std::mutex mutex_;
    std::condition_variable doneChanged_;
    std::thread worker_;  // the first worker, which starts and ends the others
};
