#include "screens/Sound.h"

#include <cstddef>

#include "core/PrefsName.h"
#include "platform/Log.h"
#include "platform/Prefab.h"
#include "platform/PreferenceStore.h"
#include "platform/SceneObject.h"
#include "platform/audio/AudioSource.h"

namespace {
// Effect clips by id; the number in each file name is its id.
constexpr const char* kEffectClips[] = {
    "sounds/sfx0_click", "sounds/sfx1_coin",    "sounds/sfx2_hit",  "sounds/sfx3_health",
    "sounds/sfx4_bad",   "sounds/sfx5_powerup", "sounds/sfx6_shot",
};
constexpr const char* kMusicClip = "music/night_run";
}  // namespace

Sound* Sound::instance() {
    if (instance_) return instance_;
    Prefab prefab = Prefab::Find("Sound");
    // Tests and tools that did not register the scenes still get the service.
    if (!prefab.valid()) prefab = Prefab("Sound", &Sound::Build);
    SceneObject* root = SceneObject::Instantiate(prefab);
    // Spawned while a scene is being built, the copy is created only when the build ends.
    if (!instance_ && root) instance_ = root->GetScript<Sound>();
    if (!instance_) Log::Error("SOUND: the \"Sound\" template made no Sound service");
    return instance_;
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
    sound->sound.assign(std::begin(kEffectClips), std::end(kEffectClips));
    return root;
}

void Sound::OnCreate() {
    if (instance_ && instance_ != this) {
        SceneObject::Destroy(&object());
        return;
    }
    instance_ = this;
    object().SetName("Sound");
    PlayMusic();
    object().DontDestroyOnLoad();
    PreferenceStore& store = PreferenceStore::Current();
    if (soundSource) soundSource->SetVolume(store.GetFloat(PrefsName::sound, 1));
    if (musicSource) musicSource->SetVolume(store.GetFloat(PrefsName::music, 1));
}

void Sound::PlaySound(int id) {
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
    if (instance_ == this) instance_ = nullptr;
}

Sound::~Sound() {
    if (instance_ == this) instance_ = nullptr;
}
