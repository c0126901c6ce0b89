/*
 * Runs the game's audio through one service object with two sources, one for effects and one for
 * looping music. Static calls go through instance(), which finds the service or spawns it from
 * Build. OnCreate claims the single slot, and both OnDestroy and the destructor give it back.
 */
#include "screens/Sound.h"

#include <cstddef>

#include "core/PrefsName.h"
#include "platform/Log.h"
#include "platform/Prefab.h"
#include "platform/PreferenceStore.h"
#include "platform/SceneObject.h"
#include "platform/SingleInstance.h"
#include "platform/audio/AudioSource.h"

namespace {
// Effect clips by `SoundEffect` id; the number in each file name is its id.
constexpr const char* kEffectClips[] = {
    "sounds/sfx0_click", "sounds/sfx1_coin",    "sounds/sfx2_hit",  "sounds/sfx3_health",
    "sounds/sfx4_bad",   "sounds/sfx5_powerup", "sounds/sfx6_shot",
};
constexpr const char* kMusicClip = "music/night_run";
}  // namespace

Sound* Sound::instance() {
    // Tests and tools that did not register the scenes still get the service.
    Sound* sound = SingleInstance<Sound>::Get("Sound", Prefab("Sound", &Sound::Build));
    if (!sound) Log::Error("SOUND: the \"Sound\" template made no Sound service");
    return sound;
}

void Sound::Play(SoundEffect id) {
    // When no service could be made, the effect is dropped and the caller carries on.
    if (Sound* sound = instance()) sound->PlaySound(id);
}

SceneObject* Sound::Build(SceneObject* parent) {
    SceneObject* root = SceneObject::Create("Sound", parent);
    auto* effects = root->AddScript<AudioSource>();
    effects->kind = AudioSource::Kind::Effects;
    auto* music = root->AddScript<AudioSource>();
    music->kind = AudioSource::Kind::Music;
    music->clip = kMusicClip;
    music->loop = true;
    auto* sound = root->AddScript<Sound>();
    sound->soundSource = effects;
    sound->musicSource = music;
    // The list position is the effect id, so the clips must keep the order of SoundEffect: pickup
    // is 1 and plays "sounds/sfx1_coin".
    sound->sound.assign(std::begin(kEffectClips), std::end(kEffectClips));
    return root;
}

void Sound::OnCreate() {
    // A copy that loses the claim leaves here, before it can start a second music track.
    if (!SingleInstance<Sound>::Claim(*this)) return;
    object().SetName("Sound");
    PlayMusic();
    PreferenceStore& store = PreferenceStore::Current();
    if (soundSource) soundSource->SetVolume(store.GetFloat(PrefsName::sound, 1));
    if (musicSource) musicSource->SetVolume(store.GetFloat(PrefsName::music, 1));
}

void Sound::PlaySound(int id) {
    // With the seven built-in clips, ids 0 to 6 pass, while -1 and 7 return here.
    if (id < 0 || static_cast<size_t>(id) >= sound.size() || sound[static_cast<size_t>(id)].empty()) return;
    if (!soundSource) return;
    soundSource->clip = sound[static_cast<size_t>(id)];
    soundSource->Play();
}

void Sound::PlayMusic() {
    if (musicSource) musicSource->Play();
}

void Sound::PauseMusic() {
    if (musicSource) musicSource->Pause();
}

void Sound::OnDestroy() {
    SingleInstance<Sound>::Release(*this);
}

Sound::~Sound() {
    SingleInstance<Sound>::Release(*this);
}
