#pragma once

#include <memory>
#include <string>
#include <vector>

#include "orbit/platform/headless/HostJournal.hpp"
#include "orbit/platform/services/ClientConfig.hpp"
#include "orbit/platform/services/PreferenceStore.hpp"

namespace orbit {

// Settings in memory; writes and Save are journaled, reads are not. Once attached to a
// preference store (HeadlessHost does it when it hands out its services, that is at every
// start), the player's four settings are read from it and Save writes them back, so they
// survive into the next run. The operator's settings are plain fields with their defaults.
class HeadlessClientConfig final : public ClientConfig {
 public:
  explicit HeadlessClientConfig(HostJournal& journal) : journal_(journal) {}

  // Reads the saved settings; a setting never saved (or unreadable) keeps its value.
  void Attach(std::shared_ptr<PreferenceStore> store);

  std::string GetVersionName() const override { return versionName; }
  float ScreenDragSpeed() const override { return screenDragSpeed; }
  void SetScreenDragSpeed(float value) override {
    journal_.Add(
        PreferenceRecord{"ClientConfig.ScreenDragSpeed", std::string(FormatNumber(value))});
    screenDragSpeed = value;
  }
  bool IsMusicOn() const override { return musicOn; }
  void SetIsMusicOn(bool on) override {
    journal_.Add(PreferenceRecord{"ClientConfig.IsMusicOn", std::string(BoolText(on))});
    musicOn = on;
  }
  bool IsSoundOn() const override { return soundOn; }
  void SetIsSoundOn(bool on) override {
    journal_.Add(PreferenceRecord{"ClientConfig.IsSoundOn", std::string(BoolText(on))});
    soundOn = on;
  }
  bool IsAttackLineOn() const override { return attackLineOn; }
  void SetIsAttackLineOn(bool on) override {
    journal_.Add(PreferenceRecord{"ClientConfig.IsAttackLineOn", std::string(BoolText(on))});
    attackLineOn = on;
  }
  void Save() override;
  std::string ShareEndpoint() const override { return shareEndpoint; }
  std::vector<CommunityGroup> CommunityGroups() const override { return communityGroups; }

  // The settings; tests set and read them.
  std::string versionName = "1.0.0";
  float screenDragSpeed = 0.5f;
  bool musicOn = true;
  bool soundOn = true;
  bool attackLineOn = true;
  int saves = 0;
  std::string shareEndpoint = "https://orbit.example.com";
  std::vector<CommunityGroup> communityGroups{{"1群: ", "100000001"}};

 private:
  HostJournal& journal_;
  std::shared_ptr<PreferenceStore> store_;
};

}  // namespace orbit
