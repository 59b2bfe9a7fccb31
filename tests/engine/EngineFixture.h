#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "support/GameReset.h"

// A clean engine around each test.
class EngineTest : public game::test::ResetTest {
 protected:
  static void Frame(double dt = 1.0 / 60) { engine::Engine::Get().Step(dt); }
  // Hook log of LogBehaviour; a member so that it outlives the teardown's OnDestroy calls.
  std::vector<std::string> log;
};

// Records its hooks into a shared log as "name:Hook".
class LogBehaviour : public engine::Behaviour {
 public:
  ENGINE_CLONEABLE(LogBehaviour)
  LogBehaviour(std::vector<std::string>* log, std::string tag) : log_(log), tag_(std::move(tag)) {}
  void Awake() override { Put("Awake"); }
  void Start() override { Put("Start"); }
  void Update() override {
    ++updates;
    if (logUpdates) Put("Update");
  }
  void FixedUpdate() override { ++fixedUpdates; }
  void OnEnable() override { Put("OnEnable"); }
  void OnDisable() override { Put("OnDisable"); }
  void OnDestroy() override { Put("OnDestroy"); }
  void OnApplicationPause(bool paused) override { Put(paused ? "Pause" : "Resume"); }

  int updates = 0;
  int fixedUpdates = 0;
  bool logUpdates = true;

 private:
  void Put(const char* hook) {
    if (log_) log_->push_back(tag_ + ":" + hook);
  }
  std::vector<std::string>* log_;
  std::string tag_;
};
