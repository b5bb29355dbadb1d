#pragma once

#include <string>
#include <vector>

#include "orbit/platform/HostJournal.hpp"
#include "orbit/platform/PreferenceStore.hpp"

namespace orbit {

// One community group: the name shown ("1群: ") and the number copied to the clipboard.
struct CommunityGroup {
  std::string name;
  std::string number;
};

// The host's settings store: the player's settings, persisted by Save, and the operator's
// settings the lobby screens read (the share page, the community groups).
class ClientConfig {
 public:
  virtual ~ClientConfig() = default;
  virtual std::string GetVersionName() const = 0;
  virtual float ScreenDragSpeed() const = 0;
  virtual void SetScreenDragSpeed(float value) = 0;
  virtual bool IsMusicOn() const = 0;
  virtual void SetIsMusicOn(bool on) = 0;
  virtual bool IsSoundOn() const = 0;
  virtual void SetIsSoundOn(bool on) = 0;
  virtual bool IsAttackLineOn() const = 0;
  virtual void SetIsAttackLineOn(bool on) = 0;
  virtual void Save() = 0;
  // Scheme and host of the share page ("https://orbit.example.com"), without a trailing "/".
  virtual std::string ShareEndpoint() const = 0;
  virtual std::vector<CommunityGroup> CommunityGroups() const = 0;
};

// Settings in memory; writes and Save are journaled, reads are not. Once attached to a
// preference store (HeadlessHost does it when it hands out its services, that is at every
// start), the player's four settings are read from it and Save writes them back, so they
// survive into the next run. The operator's settings are plain fields with their defaults.
class HeadlessClientConfig final : public ClientConfig {
 public:
  explicit HeadlessClientConfig(HostJournal& journal) : journal_(journal) {}

  // Reads the saved settings; a setting never saved (or unreadable) keeps its value.
  void Attach(PreferenceStore& store);

  std::string GetVersionName() const override { return versionName; }
  float ScreenDragSpeed() const override { return screenDragSpeed; }
  void SetScreenDragSpeed(float value) override {
    journal_.Set("ClientConfig.ScreenDragSpeed", JournalNumber(value));
    screenDragSpeed = value;
  }
  bool IsMusicOn() const override { return musicOn; }
  void SetIsMusicOn(bool on) override {
    journal_.Set("ClientConfig.IsMusicOn", JournalBool(on));
    musicOn = on;
  }
  bool IsSoundOn() const override { return soundOn; }
  void SetIsSoundOn(bool on) override {
    journal_.Set("ClientConfig.IsSoundOn", JournalBool(on));
    soundOn = on;
  }
  bool IsAttackLineOn() const override { return attackLineOn; }
  void SetIsAttackLineOn(bool on) override {
    journal_.Set("ClientConfig.IsAttackLineOn", JournalBool(on));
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
  PreferenceStore* store_ = nullptr;
};

}  // namespace orbit
