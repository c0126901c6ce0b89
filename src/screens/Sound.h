#pragma once

#include <string>
#include <vector>

#include "platform/Script.h"
#include "screens/SoundEffect.h"

class AudioSource;
class SceneObject;

/// The sound service: plays the game's effects by number and the background music at the
/// player's volumes. A single instance spawned from the template "Sound" on first use; it
/// survives scene loads. Effect ids are the values of `SoundEffect`.
class Sound : public Script {
public:
    AudioSource* soundSource = nullptr;  // effects, one at a time
    AudioSource* musicSource = nullptr;  // the looping background music
    std::vector<std::string> sound;      // effect clips by id; an empty name is a missing clip

    /// The single instance; spawns the "Sound" template when there is none.
    static Sound* instance();

    /// Plays effect `id` from the start, cutting off the previous effect. Unknown ids do nothing.
    void PlaySound(int id);
    void PlaySound(SoundEffect id) { PlaySound(static_cast<int>(id)); }
    /// Plays `id` on the single instance (spawning it when there is none).
    static void Play(SoundEffect id);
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
};
