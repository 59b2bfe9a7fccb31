#include "items/BWItem.h"

namespace game {

std::shared_ptr<BWItem> BWItem::CreateWithGrade(int grade) {
  auto item = std::make_shared<BWItem>();
  item->grade = grade;
  return item;
}

}  // namespace game
