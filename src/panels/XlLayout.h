#pragma once

// The training screen (the main controller's xlLayout): after a confirmation that states
// the fee, a step runs about once a second while the screen shows. A step takes its fee
// in GX and then raises the hero's training base, trains one of its skills or raises one
// of seven trained values, weighted by the city's training ground. Stop, or GX running
// short, ends it. The grounds, fee and amounts are TrainingTable's; the steps are the
// hero's (UnitData::TryStatPoint, TrySkillGain, RaiseRandomStat).
//
//   ctl->xlLayout->StartTraining();   // at the current city; the dialog asks first

#include <string>
#include <string_view>

#include "core/PanelBase.h"
#include "data/UnitData.h"

namespace engine {
class Button;
class Image;
class Object;
class Text;
}  // namespace engine

namespace game {

struct TrainingGround;

class XlLayout : public PanelBase {
 public:
  ENGINE_CLONEABLE(XlLayout)

  static constexpr int kLogLimit = 300;
  // ---- Fixed texts ----
  static constexpr std::string_view kStartText = "闭关修炼，心无旁骛。";
  static constexpr std::string_view kFeeFormat = "每次修炼消耗{0}";
  static constexpr std::string_view kGxName = "体力";
  static constexpr std::string_view kLeaveLabel = "离开";
  static constexpr std::string_view kBeginLabel = "开始修炼";
  static constexpr std::string_view kGxShortTip = "体力不足，修炼结束";
  static constexpr std::string_view kOwnFeeText = "\n消耗300体力。";
  static constexpr std::string_view kFeeLead = "\n消耗";
  static constexpr std::string_view kFeeTail = "体力。";
  static constexpr std::string_view kStatPointText = "悟性+1。";
  static constexpr std::string_view kStatPointTextTriple = "悟性+3。";
  static constexpr std::string_view kSkillGainText = "略有精进。";
  // The seven trained values' texts, in the order of UnitData::RaiseRandomStat.
  static constexpr std::string_view kStatTexts[7] = {"剑法精进。", "刀法精进。", "枪法精进。", "弩法精进。",
                                                     "拳掌精进。", "腕法精进。", "暗器精进。"};
  // The task that a training session completes.
  static constexpr std::string_view kTrainingTask = "闭关修炼·主线";

  // Makes the screen's object tree under parent (inactive): the log, the portrait and
  // the stop button.
  static XlLayout* Build(engine::Object* parent, const std::string& name = "XlLayout");

  void Awake() override;
  void Update() override;
  void RemapRefs(const engine::CloneMap& map) override;

  // Prepares a run at the current city and asks for confirmation.
  void StartTraining();
  void Begin();
  void Leave();
  void Stop();
  // Each frame while shown: a step once more than a second has gathered.
  void TrainingTick(float dt);
  // The parts of a step, on the hero.
  bool TryStatPoint();
  bool TrySkillGain(int zsAmount, int sxfAmount);
  void RaiseRandomStat(const std::array<int, 7>& amounts);
  // One whole step.
  void RunStep();

  const std::string& Log() const { return log; }

  engine::Ref<engine::Text> textTip;
  engine::Ref<engine::Image> touxiang;
  engine::Ref<engine::Button> btnStop;

  float stepTimer = 0;
  std::string ground;
  bool ownSect = false;
  bool portraitSet = false;
  SkillList zsCandidates;
  SkillList sxfCandidates;

 private:
  int CurrentFee() const;
  void Append(std::string_view text);
  void EndBecauseShort(bool checkTask);
  void CompleteTrainingTask();
  std::shared_ptr<UnitData> Hero() const;
  std::string log;
  bool stopBound_ = false;
};

}  // namespace game
