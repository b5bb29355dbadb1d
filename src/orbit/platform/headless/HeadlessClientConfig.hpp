#pragma once

#include <string>

#include "orbit/platform/headless/HostJournal.hpp"
#include "orbit/platform/services/ClientConfig.hpp"

namespace orbit {

// Settings in memory; writes and Save are journaled, reads are not.
class HeadlessClientConfig final : public ClientConfig {
 public:
  explicit HeadlessClientConfig(HostJournal& journal) : journal_(journal) {}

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
  void Save() override {
    journal_.Call("ClientConfig.Save");
    ++saves;
  }

  // The settings; tests set and read them.
  std::string versionName = "1.0.0";
  float screenDragSpeed = 0.5f;
  bool musicOn = true;
  bool soundOn = true;
  bool attackLineOn = true;
  int saves = 0;

 private:
  HostJournal& journal_;
};

}  // namespace orbit
