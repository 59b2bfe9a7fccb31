#pragma once

#include <gtest/gtest.h>

#include "support/GameReset.h"

// A fresh engine, device and resources around each front-end test.
using AppTest = game::test::ResetTest;
