#pragma once

#include <string>
#include <vector>

#include "platform/Script.h"

class AudioSource;
class SceneObject;

/// The sound service: plays the game's effects by number and the background music at the
/// player's volumes. A single instance spawned from the template "Sound" on first use; it
/// survives scene loads.
///   id 0 click, 1 coin or crystal, 2 hit, 3 health, 4 speed or bad pickup,
///   5 magnet, slow time or shield, 6 gun shot
class Sound : public Script {
public:
    AudioSource* soundSource = nullptr;  // effects, one at a time
    AudioSource* musicSource = nullptr;  // the looping background music
    std::vector<std::string> sound;      // effect clips by id; an empty name is a missing clip

    /// The single instance; spawns the "Sound" template when there is none.
    static Sound* instance();

    /// Plays effect `id` from the start, cutting off the previous effect. Unknown ids do nothing.
    void PlaySound(int id);
    /// Starts or resumes the music.
    void PlayMusic();
    void PauseMusic();

    /// Creation: a second copy destroys itself; the first registers, survives scene loads,
    /// starts the music and applies the stored volumes.
    void OnCreate() override;
    void OnDestroy() override;
    ~Sound() override;

    /// The template builder registered as "Sound".
    static SceneObject* Build(SceneObject* parent);

private:
    static inline Sound* instance_ = nullptr;
};
