#pragma once

// The resource keys are the base's (the shared quantity dialog reads them too); the records
// keep this include.

#include "core/ResourceKeys.h"
