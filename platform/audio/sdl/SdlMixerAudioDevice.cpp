#include "platform/audio/sdl/SdlMixerAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstring>
#include <iterator>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/MasterLimiter.h"
#include "platform/audio/SilentAudioDevice.h"
#include "platform/core/Log.h"

namespace ts {

namespace {

// SDL_mixer has one output per process.
bool g_deviceOpen = false;
// Set when an open failed and left the audio subsystem started (see Open).
bool g_audioLeftStarted = false;

int ToMixVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

float MixGain(const AudioVoice& voice) {
  return voice.GetBus() == AudioVoice::Bus::Music ? SdlMixerAudioDevice::kMusicMixGain
                                                  : SdlMixerAudioDevice::kEffectsMixGain;
}

}  // namespace

struct SdlMixerAudioDevice::Impl {
  struct Chunk {
    std::weak_ptr<const AudioClip> clip;
    std::vector<Uint8> data;  // owned here; the mixer chunk only points into it
    Mix_Chunk* chunk = nullptr;
  };
  // Who a mixer channel is sounding for. Every start goes through this device, so a channel
  // that is not playing is free and a playing one with no owner is not ours.
  struct Channel {
    const AudioVoice* voice = nullptr;
    bool main = false;
    float scale = 1.0f;
    uint64_t serial = 0;
  };

  int frequency = AudioClip::kSampleRate;
  Uint16 format = AUDIO_S16SYS;
  int outChannels = 2;
  std::unordered_map<const AudioClip*, Chunk> chunks;
  std::vector<Channel> channels;
  uint64_t serial = 0;
  int updatesSincePurge = 0;
  bool paused = false;
  // One-shots started since the last update, per clip. The same clip started many times in one
  // frame, by one voice or by several (a coin sound per coin of a reward, every tomb of a level
  // raising its zombie at the start), starts in step with itself: the copies only add up to a
  // louder copy of the one sound, so a few are enough.
  struct Burst {
    const AudioClip* clip;
    int count;
  };
  std::vector<Burst> bursts;

  // The mix is summed here in float rather than by SDL_mixer, which adds channels into 16 bits
  // with saturation, so a limiter after it would only see samples already clipped. Each channel
  // of ours carries an effect that adds its samples, at the channel's gain, into `mix` and hands
  // SDL_mixer silence; the post-mix callback limits the sum and writes it to the device.
  // `mix`, `offsets` and `limiter` belong to the audio thread; `gains` are set on the main thread.
  bool floatMix = false;
  std::vector<float> mix;
  std::vector<size_t> offsets;  // per channel: samples added to `mix` in this buffer so far
  std::unique_ptr<std::atomic<float>[]> gains;
  std::unique_ptr<MasterLimiter> limiter;

  static void SDLCALL Capture(int ch, void* stream, int len, void* udata) {
    auto* self = static_cast<Impl*>(udata);
    auto* in = static_cast<Sint16*>(stream);
    const size_t n = static_cast<size_t>(len) / sizeof(Sint16);
    size_t& offset = self->offsets[static_cast<size_t>(ch)];
    if (self->mix.size() < offset + n) self->mix.resize(offset + n, 0.0f);
    const float g = self->gains[ch].load(std::memory_order_relaxed) / 32768.0f;
    float* out = self->mix.data() + offset;
    for (size_t i = 0; i < n; ++i) out[i] += static_cast<float>(in[i]) * g;
    offset += n;
    std::memset(stream, 0, static_cast<size_t>(len));
  }

  static void SDLCALL PostMix(void* udata, Uint8* stream, int len) {
    auto* self = static_cast<Impl*>(udata);
    auto* out = reinterpret_cast<Sint16*>(stream);
    const size_t n = static_cast<size_t>(len) / sizeof(Sint16);
    if (self->mix.size() < n) self->mix.resize(n, 0.0f);
    float* sum = self->mix.data();
    // Whatever SDL_mixer itself put in the stream (nothing of ours) joins the sum.
    for (size_t i = 0; i < n; ++i) sum[i] += static_cast<float>(out[i]) / 32768.0f;
    self->limiter->Process(sum, n / static_cast<size_t>(self->limiter->Channels()));
    for (size_t i = 0; i < n; ++i)
      out[i] = static_cast<Sint16>(std::lround(std::clamp(sum[i], -1.0f, 1.0f) * 32767.0f));
    std::fill(self->mix.begin(), self->mix.end(), 0.0f);
    std::fill(self->offsets.begin(), self->offsets.end(), 0);
  }

  void SetGain(int ch, const AudioVoice& voice, float scale) {
    if (floatMix)
      gains[ch].store(std::clamp(voice.HeardVolume() * scale, 0.0f, 1.0f) * MixGain(voice),
                      std::memory_order_relaxed);
    Mix_Volume(ch, ToMixVolume(voice.HeardVolume() * scale));
  }

  ~Impl() {
    Mix_HaltChannel(-1);
    if (floatMix) Mix_SetPostMix(nullptr, nullptr);
    for (auto& [clip, c] : chunks)
      if (c.chunk) Mix_FreeChunk(c.chunk);
    chunks.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_deviceOpen = false;
  }

  void Release(std::unordered_map<const AudioClip*, Chunk>::iterator it) {
    Mix_Chunk* chunk = it->second.chunk;
    if (chunk) {
      for (int ch = 0; ch < static_cast<int>(channels.size()); ++ch) {
        if (Mix_Playing(ch) && Mix_GetChunk(ch) == chunk) Mix_HaltChannel(ch);
        if (Mix_GetChunk(ch) == chunk) channels[ch] = {};
      }
      Mix_FreeChunk(chunk);
    }
    chunks.erase(it);
  }

  // The mixer chunk of `clip`, converted on first use; nullptr if the conversion fails.
  Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip) {
    auto it = chunks.find(clip.get());
    if (it != chunks.end()) {
      if (it->second.clip.lock() == clip) return it->second.chunk;
      Release(it);  // a freed clip whose address was reused
    }
    const bool isFloat = clip->Format() == SampleFormat::Float32;
    const size_t sampleBytes = isFloat ? sizeof(float) : sizeof(int16_t);
    const size_t samples = clip->Frames() * static_cast<size_t>(clip->Channels());
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, isFloat ? AUDIO_F32SYS : AUDIO_S16SYS,
                          static_cast<Uint8>(clip->Channels()), AudioClip::kSampleRate, format,
                          static_cast<Uint8>(outChannels), frequency) < 0) {
      Log::Warning("Sound \"" + clip->Name() +
                   "\" cannot be converted for the audio device: " + SDL_GetError());
      return nullptr;
    }
    const size_t srcBytes = samples * sampleBytes;
    const size_t bufferBytes = srcBytes * static_cast<size_t>(std::max(cvt.len_mult, 1));
    if (bufferBytes > static_cast<size_t>(INT_MAX)) {
      Log::Warning("Sound \"" + clip->Name() + "\" is too long for the audio device");
      return nullptr;
    }
    Chunk& entry = chunks[clip.get()];
    entry.clip = clip;
    entry.data.resize(bufferBytes);
    const void* src = isFloat ? static_cast<const void*>(clip->FloatSamples().data())
                              : static_cast<const void*>(clip->Int16Samples().data());
    std::memcpy(entry.data.data(), src, srcBytes);
    size_t length = srcBytes;
    if (cvt.needed) {
      cvt.buf = entry.data.data();
      cvt.len = static_cast<int>(srcBytes);
      if (SDL_ConvertAudio(&cvt) < 0) {
        Log::Warning("Sound \"" + clip->Name() + "\" cannot be converted: " + SDL_GetError());
        chunks.erase(clip.get());
        return nullptr;
      }
      length = static_cast<size_t>(cvt.len_cvt);
    }
    // The conversion needed room to grow; the chunk keeps only what it plays.
    entry.data.resize(length);
    entry.data.shrink_to_fit();
    entry.chunk = Mix_QuickLoad_RAW(entry.data.data(), static_cast<Uint32>(length));
    if (!entry.chunk) {
      Log::Warning("Sound \"" + clip->Name() + "\" cannot be loaded: " + Mix_GetError());
      chunks.erase(clip.get());
      return nullptr;
    }
    return entry.chunk;
  }

  int FreeChannel() const {
    for (int ch = 0; ch < static_cast<int>(channels.size()); ++ch)
      if (!Mix_Playing(ch)) return ch;
    // All busy: the oldest one-shot gives way. Main clips (music) are never cut for an effect.
    int oldest = -1;
    for (int ch = 0; ch < static_cast<int>(channels.size()); ++ch) {
      const Channel& c = channels[ch];
      if (c.voice && !c.main && (oldest < 0 || c.serial < channels[oldest].serial)) oldest = ch;
    }
    return oldest;
  }

  void Start(const AudioVoice& voice, const std::shared_ptr<const AudioClip>& clip, bool main,
             float scale, bool loop) {
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return;
    int ch = FreeChannel();
    if (ch < 0) return;
    if (Mix_Playing(ch)) Mix_HaltChannel(ch);
    // The volume and the summing effect are set before the start so no buffer is mixed at a
    // stale level or straight into the device. A channel loses its effects when it stops.
    SetGain(ch, voice, scale);
    if (floatMix) {
      Mix_UnregisterAllEffects(ch);
      if (Mix_RegisterEffect(ch, Capture, nullptr, this) == 0) return;
    }
    if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) < 0) {
      channels[ch] = {};
      return;
    }
    channels[ch] = {&voice, main, scale, ++serial};
    // A sound started while output is paused waits with the others.
    if (paused) Mix_Pause(ch);
  }

  void Halt(const AudioVoice& voice, bool mainOnly) {
    for (int ch = 0; ch < static_cast<int>(channels.size()); ++ch) {
      Channel& c = channels[ch];
      if (c.voice != &voice || (mainOnly && !c.main)) continue;
      Mix_HaltChannel(ch);
      c = {};
    }
  }
};

std::unique_ptr<AudioDevice> SdlMixerAudioDevice::Open(int channels) {
  auto silent = [](const std::string& why) -> std::unique_ptr<AudioDevice> {
    Log::Warning("No sound output (" + why + "); the game runs silently");
    return std::make_unique<SilentAudioDevice>();
  };
  if (g_deviceOpen) return silent("an SDL_mixer device is already open");
  if (g_audioLeftStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);  // starts afresh below
  g_audioLeftStarted = false;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return silent(SDL_GetError());
  if (Mix_OpenAudio(AudioClip::kSampleRate, AUDIO_S16SYS, 2, 1024) != 0) {
    // The subsystem stays started until the next open: stopping it waits for SDL's
    // device-watching thread to wake (up to 0.1 s with ALSA), which the start of a game on a
    // machine without sound output should not pay.
    g_audioLeftStarted = true;
    return silent(Mix_GetError());
  }
  g_deviceOpen = true;
  auto impl = std::make_unique<Impl>();
  int outChannels = 2;
  Mix_QuerySpec(&impl->frequency, &impl->format, &outChannels);
  impl->outChannels = outChannels;
  impl->channels.resize(static_cast<size_t>(Mix_AllocateChannels(std::max(channels, 1))));
  // The float mix needs the device's samples as 16-bit integers (the format asked for, which
  // SDL_mixer keeps); any other format falls back to SDL_mixer's own sum.
  impl->floatMix = impl->format == AUDIO_S16SYS && outChannels > 0;
  if (impl->floatMix) {
    const size_t n = impl->channels.size();
    impl->offsets.assign(n, 0);
    impl->gains = std::make_unique<std::atomic<float>[]>(n);
    for (size_t i = 0; i < n; ++i) impl->gains[i].store(0.0f);
    impl->mix.assign(static_cast<size_t>(4096 * outChannels), 0.0f);
    MasterLimiter::Settings limits;
    limits.sampleRate = impl->frequency;
    impl->limiter = std::make_unique<MasterLimiter>(outChannels, limits);
    Mix_SetPostMix(&Impl::PostMix, impl.get());
  } else {
    Log::Info("Sound output format is not 16-bit; SDL_mixer sums the channels without a limiter");
  }
  Log::Info("Sound output open: " + std::to_string(impl->frequency) + " Hz, " +
            std::to_string(outChannels) + " channels, " + std::to_string(impl->channels.size()) +
            " mixer channels");
  return std::unique_ptr<AudioDevice>(new SdlMixerAudioDevice(std::move(impl)));
}

SdlMixerAudioDevice::SdlMixerAudioDevice(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

SdlMixerAudioDevice::~SdlMixerAudioDevice() = default;

int SdlMixerAudioDevice::SoundingChannels() const {
  int n = 0;
  for (int ch = 0; ch < static_cast<int>(impl_->channels.size()); ++ch)
    if (impl_->channels[ch].voice && Mix_Playing(ch)) ++n;
  return n;
}

size_t SdlMixerAudioDevice::CachedClips() const {
  return impl_->chunks.size();
}

int SdlMixerAudioDevice::MainChannelVolume(const AudioVoice& voice) const {
  for (int ch = 0; ch < static_cast<int>(impl_->channels.size()); ++ch) {
    const Impl::Channel& c = impl_->channels[ch];
    if (c.voice == &voice && c.main && Mix_Playing(ch)) return Mix_Volume(ch, -1);
  }
  return -1;
}

void SdlMixerAudioDevice::OnMainStarted(const AudioVoice& voice) {
  impl_->Halt(voice, true);
  impl_->Start(voice, voice.Clip(), true, 1.0f, voice.PlayingLooped());
}

void SdlMixerAudioDevice::OnMainStopped(const AudioVoice& voice) {
  impl_->Halt(voice, true);
}

void SdlMixerAudioDevice::OnOneShotStarted(const AudioVoice& voice,
                                           const AudioVoice::OneShot& shot) {
  auto& bursts = impl_->bursts;
  auto it = std::find_if(bursts.begin(), bursts.end(),
                         [&](const Impl::Burst& b) { return b.clip == shot.clip.get(); });
  if (it == bursts.end()) {
    bursts.push_back({shot.clip.get(), 0});
    it = std::prev(bursts.end());
  }
  if (++it->count > kMaxSameOneShotsPerFrame) return;
  impl_->Start(voice, shot.clip, false, shot.volumeScale, false);
}

void SdlMixerAudioDevice::OnAllStopped(const AudioVoice& voice) {
  impl_->Halt(voice, false);
}

void SdlMixerAudioDevice::OnVoiceRemoved(const AudioVoice& voice) {
  impl_->Halt(voice, false);
}

void SdlMixerAudioDevice::OnVolumeChanged(const AudioVoice& voice) {
  for (int ch = 0; ch < static_cast<int>(impl_->channels.size()); ++ch) {
    const Impl::Channel& c = impl_->channels[ch];
    if (c.voice == &voice) impl_->SetGain(ch, voice, c.scale);
  }
}

void SdlMixerAudioDevice::OnUpdate() {
  impl_->bursts.clear();
  for (int ch = 0; ch < static_cast<int>(impl_->channels.size()); ++ch)
    if (impl_->channels[ch].voice && !Mix_Playing(ch)) impl_->channels[ch] = {};
  // Chunks of clips nobody holds any more are released now and then, not every frame.
  if (++impl_->updatesSincePurge < 120) return;
  impl_->updatesSincePurge = 0;
  for (auto it = impl_->chunks.begin(); it != impl_->chunks.end();) {
    auto next = std::next(it);
    if (it->second.clip.expired()) impl_->Release(it);
    it = next;
  }
}

void SdlMixerAudioDevice::OnPauseChanged(bool paused) {
  impl_->paused = paused;
  if (paused) {
    Mix_Pause(-1);
  } else {
    Mix_Resume(-1);
  }
}

}  // namespace ts
