#pragma once

// Frame time of the loop (set by Engine::Step).
//
//   engine::Time::SetScale(1.6f);
//   x += speed * engine::Time::DeltaTime();      // scaled; inside FixedUpdate the fixed step
//   engine::Time::UnscaledDeltaTime();           // real frame time
//   engine::Time::FrameCount();                  // frames stepped since the last reset

namespace engine {

class Time {
 public:
  static constexpr float kFixedDeltaTime = 0.02f;

  static float Scale() { return scale_; }
  // Negative values count as 0.
  static void SetScale(float scale) { scale_ = scale > 0 ? scale : 0; }
  // Scaled frame time; during FixedUpdate the fixed step.
  static float DeltaTime() { return static_cast<float>(inFixed_ ? kFixedDeltaTime : scaledDelta_); }
  static float UnscaledDeltaTime() { return static_cast<float>(unscaledDelta_); }
  // The same in double precision.
  static double ScaledDeltaD() { return scaledDelta_; }
  static double UnscaledDeltaD() { return unscaledDelta_; }
  static float FixedDeltaTime() { return kFixedDeltaTime; }
  static long long FrameCount() { return frameCount_; }
  // Seconds since the last reset: scaled (game time) and unscaled (real frames).
  static double ScaledTime() { return scaledTime_; }
  static double UnscaledTime() { return unscaledTime_; }
  static bool InFixedStep() { return inFixed_; }
  // Stored for the front-end; the loop is driven by whoever calls Engine::Step.
  static int TargetFrameRate() { return targetFrameRate_; }
  static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

  static void Reset();

 private:
  friend class Engine;
  static void BeginFrame(double unscaledDt);
  static inline float scale_ = 1.0f;
  static inline double scaledDelta_ = 0, unscaledDelta_ = 0;
  static inline double scaledTime_ = 0, unscaledTime_ = 0;
  static inline long long frameCount_ = 0;
  static inline int targetFrameRate_ = -1;
  static inline bool inFixed_ = false;
};

}  // namespace engine
