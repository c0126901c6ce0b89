#include "scenes/RoomPreparer.h"

#include <algorithm>

#include "core/GameController.h"
#include "core/RoomTiers.h"
#include "platform/SceneObject.h"
#include "scenes/RoomPrefab.h"

RoomPreparer::~RoomPreparer() {
    DropAll();
}

void RoomPreparer::OnCreate() {
    current_ = this;
}

void RoomPreparer::OnDestroy() {
    DropAll();
}

void RoomPreparer::DropAll() {
    if (current_ == this) current_ = nullptr;
    working_ = -1;
    copies_.clear();
}

void RoomPreparer::OnUpdate() {
    const GameController* run = GameController::instance;
    if (!run || current_ != this) return;
    const int numRoom = run->NumRoom();
    if (numRoom != seenRoom_) {
        // This frame laid a room (or the run just began): it and the next few, which start the
        // new room's scripts and free the old room, have their share of work already.
        seenRoom_ = numRoom;
        rest_ = kRestFrames - 1;
        idle_ = false;
        return;
    }
    if (rest_ > 0) {
        --rest_;
        return;
    }
    if (idle_) return;
    if (copies_.size() < run->rooms.size()) copies_.resize(run->rooms.size());
    int budget = -1;  // set by the first copy worked on this frame
    while (budget != 0) {
        if (working_ < 0) working_ = PickNext(*run, numRoom);
        if (working_ < 0) {
            idle_ = true;
            return;
        }
        Copy& c = copies_[static_cast<size_t>(working_)];
        if (!c.building) c.building = std::make_unique<RoomBuilder>(*c.room);
        if (budget < 0)
            budget = std::max(kMinObjectsPerFrame, static_cast<int>(c.room->objects.size()) / kFramesPerCopy);
        if (c.building->Continue(budget)) {
            c.ready = c.building->TakeCopy();
            c.building.reset();
            working_ = -1;
        }
    }
}

int RoomPreparer::PickNext(const GameController& run, int numRoom) {
    for (int ahead = 0; ahead < kRoomsAhead; ++ahead) {
        const RoomTiers::Tier& tier = RoomTiers::Of(RoomTiers::ForRunRoom(numRoom + ahead));
        for (int id = tier.firstId; id <= tier.lastId; ++id) {
            if (id < 0 || static_cast<size_t>(id) >= copies_.size()) continue;
            const RoomPrefab* prefab = RoomPrefab::Of(run.rooms[static_cast<size_t>(id)]);
            if (!prefab) continue;  // a template built some other way
            std::shared_ptr<const RoomLoader::Room> room = prefab->Peek();
            if (!room) continue;  // its file is not read yet: laying it will wait for it
            Copy& c = copies_[static_cast<size_t>(id)];
            if (c.room != room) c = Copy{room, nullptr, nullptr};  // a new template for this id
            if (!c.ready) return id;
        }
    }
    return -1;
}

std::unique_ptr<SceneObject> RoomPreparer::Take(const RoomLoader::Room& room) {
    for (Copy& c : copies_)
        if (c.room.get() == &room && c.ready) {
            ++taken_;
            return std::move(c.ready);
        }
    return nullptr;
}
