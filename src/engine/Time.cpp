/*
 * Adds each frame's time to a scaled and an unscaled total, so at scale 0 game time stands still
 * while real time runs on.
 */
#include "engine/Time.h"

namespace engine {

void Time::Reset() {
  scale_ = 1.0f;
  scaledDelta_ = unscaledDelta_ = 0;
  scaledTime_ = unscaledTime_ = 0;
  frameCount_ = 0;
  targetFrameRate_ = -1;
  inFixed_ = false;
}

void Time::BeginFrame(double unscaledDt) {
  ++frameCount_;
  unscaledDelta_ = unscaledDt;
  scaledDelta_ = unscaledDt * static_cast<double>(scale_);
  unscaledTime_ += unscaledDelta_;
  scaledTime_ += scaledDelta_;
}

}  // namespace engine
