#include "story/BtlStoryTask.h"

#include <algorithm>

#include "core/DialogBox.h"
#include "core/GameCtl.h"
#include "story/ScriptChoiceLine.h"

namespace game {

std::shared_ptr<BtlStoryTask> BtlStoryTask::Create(GameCtl* ctl) {
  auto task = std::make_shared<BtlStoryTask>();
  task->gameCtl = ctl;
  return task;
}

void BtlStoryTask::ShowInChapterView() {
  if (gameCtl != nullptr && gameCtl->chapterView) gameCtl->chapterView->StartDialog(shared_from_this());
}

void BtlStoryTask::RemoveCardLine(const ScriptChoiceLine* line) {
  std::erase_if(cardLines, [line](const std::shared_ptr<ScriptChoiceLine>& l) { return l.get() == line; });
}

}  // namespace game
