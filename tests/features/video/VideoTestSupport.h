#pragma once

#include "services/station/QNVideoGroupModel.h"
#include "tests/support/TestHelpers.h"

#include <QByteArray>
#include <memory>

namespace videotest {

using ScreenWidth = testsupport::ScreenWidth;

// A home section of the type with n children numbered from 0 (of the record its type holds).
std::shared_ptr<QNVideoGroupModel> section(int type, int n);

} // namespace videotest
