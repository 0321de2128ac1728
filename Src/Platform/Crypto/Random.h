#pragma once

#include <QByteArray>

#include <cstdint>

namespace Quillax {

/// From the operating system's generator, so fit for keys and salts.
QByteArray RandomBytes(qsizetype count);

/// Evenly spread from `lowest` to `highest`, both included.
std::int64_t RandomBetween(std::int64_t lowest, std::int64_t highest);

} // namespace Quillax
