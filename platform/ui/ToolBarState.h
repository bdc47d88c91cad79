// A toolbar's button set as bytes: a mark, the count and each button's command (0 for a
// separator), as little-endian 32-bit numbers. The reader refuses anything else.
#pragma once

#include <QByteArray>

#include <optional>
#include <vector>

namespace ui {

QByteArray WriteButtonState(const std::vector<unsigned>& commands);
std::optional<std::vector<unsigned>> ReadButtonState(const QByteArray& bytes);

} // namespace ui
