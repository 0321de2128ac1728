#pragma once

// qpdf's documents from and to bytes. qpdf's own failures become ours.

#include "PlugIns/Pdf/PdfKit.h"

#include <QByteArray>

#include <qpdf/QPDF.hh>

#include <functional>
#include <memory>
#include <string>

namespace Quillax {

/// Keeps the bytes, which qpdf reads as it goes.
struct TQpdfInput {
    QByteArray Bytes;
    std::unique_ptr<QPDF> Document;
};

TQpdfInput ReadQpdf(const QByteArray& bytes, const std::string& description);
/// A stop ends the writing within a percent of it.
QByteArray WriteQpdf(QPDF& document, const TPdfWork& work = {});
/// Runs qpdf work and raises `Exception` with the message of what qpdf raised.
void WithQpdf(const std::function<void()>& work);

} // namespace Quillax
