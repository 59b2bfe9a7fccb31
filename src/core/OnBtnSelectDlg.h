#pragma once

#include <functional>

namespace game {

// The answer callback of a yes/no question or a tip's close callback. As an answer, true
// means "keep the layer visible"; as a close callback the result is ignored. An empty
// function is "none".
using OnBtnSelectDlg = std::function<bool()>;

}  // namespace game
