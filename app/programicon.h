#pragma once

#include <QIcon>

namespace vlnoska {

// The program's icon, a bob hanging on a spring from a red ceiling plate,
// with its renderings at 16, 32, 48, 64, 128 and 256 pixels. The pictures are
// compiled into the program as the resources ":/icons/vlnoska-<size>.png";
// ":/icons/vlnoska.png" is the largest.
QIcon ProgramIcon();

} // namespace vlnoska
