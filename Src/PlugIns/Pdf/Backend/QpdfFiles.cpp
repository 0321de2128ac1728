/*
 * Reads PDF bytes into qpdf documents, writes them back to bytes and translates the exceptions
 * raised on the way. Reading and writing translate nothing themselves, so callers run them inside
 * `WithQpdf`.
 */
#include "PlugIns/Pdf/Backend/QpdfFiles.h"

#include "Platform/Base/Exception.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFWriter.hh>

namespace Quillax {

TQpdfInput ReadQpdf(const QByteArray& bytes, const std::string& description)
{
    TQpdfInput input{bytes, std::make_unique<QPDF>()};
    input.Document->setSuppressWarnings(true);
    // qpdf keeps a pointer into `input.Bytes` rather than a copy, so the bytes must neither change
    // nor go away before the document.
    input.Document->processMemoryFile(description.c_str(), input.Bytes.constData(), std::size_t(input.Bytes.size()));
    return input;
}

namespace {

/// qpdf tells the writing's progress a percent at a time; a stop raises out of the writer there.
class TStopReporter : public QPDFWriter::ProgressReporter {
public:
    explicit TStopReporter(const TPdfWork& work) : FWork(work) {}
    void reportProgress(int) override { FWork.ThrowIfStopped(); }

private:
    // A reference only: the work must outlive the writer.
    const TPdfWork& FWork;
};

} // namespace

QByteArray WriteQpdf(QPDF& document, const TPdfWork& work)
{
    QPDFWriter writer(document);
    writer.registerProgressReporter(std::make_shared<TStopReporter>(work));
    writer.setOutputMemory();
    writer.setObjectStreamMode(qpdf_o_generate);
    writer.write();
    // The writer hands over ownership of its buffer, which can be fetched only after `write`.
    const std::unique_ptr<Buffer> buffer(writer.getBuffer());
    return QByteArray(reinterpret_cast<const char*>(buffer->getBuffer()), qsizetype(buffer->getSize()));
}

void WithQpdf(const std::function<void()>& work)
{
    try {
        work();
    } catch (const QPDFExc& error) {
        throw Exception(QString::fromStdString(error.getMessageDetail()));
    } catch (const Exception&) {
        throw;
    } catch (const std::exception& error) {
        throw Exception(QString::fromUtf8(error.what()));
    }
}

} // namespace Quillax
