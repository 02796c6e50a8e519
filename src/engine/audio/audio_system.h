#pragma once
// Audio of one world: owns the output device, advances every live AudioSource once per frame
// (phase 7, after animation) and places the listener.
#include "engine/audio/audio_device.h"
#include "engine/core/ref.h"
#include "engine/core/system_order.h"
#include "engine/core/world_system.h"

#include <memory>
#include <vector>

namespace engine {

class AudioListener;
class AudioSource;

class AudioSystem : public WorldSystem {
 public:
  // The default output device (null output when headless); state only when none opens.
  AudioSystem();
  // A given device (a loopback device in tests); null means no output.
  explicit AudioSystem(std::unique_ptr<AudioDevice> device);
  ~AudioSystem() override;

  // The world's system, added with the default device on first use.
  static AudioSystem& For(World& world);

  [[nodiscard]] int order() const override { return OrderOf(SystemSlot::Audio); }
  void Advance(World& world) override;

  [[nodiscard]] AudioDevice& device() { return *device_; }
  void Add(AudioSource& source);
  void Add(AudioListener& listener);
  // The first enabled listener, or null.
  [[nodiscard]] AudioListener* listener() const;

 private:
  std::unique_ptr<AudioDevice> device_;
  std::vector<Ref<AudioSource>> sources_;
  std::vector<Ref<AudioListener>> listeners_;
};

}  // namespace engine
