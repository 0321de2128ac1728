// A BIFF8 workbook in its OLE2 container. The records are our own; libgsf writes the container.

#include "PlugIns/Pdf/Backend/DocumentWriters.h"

#include "Platform/Base/Exception.h"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-utils.h>

#include <mutex>

namespace Quillax {

namespace {

// Limits of the format. `Workbook` drops the lines and cells beyond them and shortens longer
// texts.
constexpr int MaxRows = 65536;
constexpr int MaxColumns = 256;
// Counts a record's data without its four-byte header.
constexpr int MaxRecordData = 8224;
constexpr int MaxCellText = 32767;
constexpr quint16 CellStyle = 15; ///< The first cell XF, after the fifteen style XFs.

enum TRecord : quint16 {
    BOF = 0x0809,
    // EOF itself is a macro of the C library and cannot serve as an enumerator.
    EOFRecord = 0x000A,
    CODEPAGE = 0x0042,
    WINDOW1 = 0x003D,
    FONT = 0x0031,
    XF = 0x00E0,
    STYLE = 0x0293,
    BOUNDSHEET = 0x0085,
    SST = 0x00FC,
    CONTINUE = 0x003C,
    DIMENSIONS = 0x0200,
    LABELSST = 0x00FD,
    WINDOW2 = 0x023E,
};

/// Little-endian fields of one record.
class TFields {
public:
    // The comma expression returns the object, so that fields can be chained in the order in which
    // they are stored.
    TFields& U8(quint8 value) { return FBytes.append(char(value)), *this; }
    TFields& U16(quint16 value) { return U8(quint8(value)).U8(quint8(value >> 8)); }
    // The low half goes first: 0x12345678 is stored as 78 56 34 12.
    TFields& U32(quint32 value) { return U16(quint16(value)).U16(quint16(value >> 16)); }
    TFields& Utf16(const QString& text)
    {
        for (const QChar c : text)
            U16(c.unicode());
        return *this;
    }
    /// The form of sheet and font names: a one-byte length.
    TFields& ShortString(const QString& text) { return U8(quint8(text.size())).U8(1).Utf16(text); }
    const QByteArray& Bytes() const { return FBytes; }

private:
    QByteArray FBytes;
};

// Records one after another, each as its type, the size of its data and the data.
class TStream {
public:
    // The size field has 16 bits and nothing is split here, so data that may pass `MaxRecordData`
    // must be divided by the caller, as `AddSharedStrings` does.
    void Add(quint16 type, const TFields& fields)
    {
        TFields header;
        header.U16(type).U16(quint16(fields.Bytes().size()));
        FBytes += header.Bytes() + fields.Bytes();
    }
    qsizetype Size() const { return FBytes.size(); }
    QByteArray& Bytes() { return FBytes; }

private:
    QByteArray FBytes;
};

/// The shared strings, in as many CONTINUE records as they need. A string that a record boundary cuts goes on
/// in the next with its flag byte again.
void AddSharedStrings(TStream& stream, const QStringList& strings)
{
    TFields record;
    quint16 type = SST;
    // Writes out what has gathered and begins an empty record. The first one out is the SST, all
    // later ones are CONTINUE.
    const auto startRecord = [&] {
        stream.Add(type, record);
        record = {};
        type = CONTINUE;
    };
    // The number of uses and the number of different strings. They are equal because `Workbook`
    // adds one string for each cell and does not look for duplicates.
    record.U32(quint32(strings.size())).U32(quint32(strings.size()));
    for (const QString& text : strings) {
        // Five bytes are the length, the flag and one character, so a string's head is never
        // parted from its first character. At 8220 bytes the sum is 8225, and a new record starts.
        if (record.Bytes().size() + 5 > MaxRecordData)
            startRecord();
        // Flag 1 marks characters of two bytes. The length fits its field because texts were cut
        // to `MaxCellText`.
        record.U16(quint16(text.size())).U8(1);
        for (const QChar c : text) {
            // A character is never split. A continued record with its flag and 4111 characters
            // holds 8223 bytes; two more would make 8225, so the last byte stays unused.
            if (record.Bytes().size() + 2 > MaxRecordData) {
                startRecord();
                record.U8(1);
            }
            record.U16(c.unicode());
        }
    }
    // Writes the remainder, which for a workbook without any text is just the two zero counts.
    stream.Add(type, record);
}

TFields BeginOfFile(quint16 kind)
{
    TFields fields;
    // The kind is 0x0005 for the workbook's globals and 0x0010 for a sheet; the other fields are
    // the same for both.
    fields.U16(0x0600).U16(kind).U16(0x0DBB).U16(0x07CC).U32(0).U32(6);
    return fields;
}

/// Answers where each BOUNDSHEET record begins, whose sheet's position is filled in later.
std::vector<qsizetype> AddGlobals(TStream& stream, int sheets)
{
    stream.Add(BOF, BeginOfFile(0x0005));
    stream.Add(CODEPAGE, TFields().U16(1200));
    stream.Add(WINDOW1, TFields().U16(0).U16(0).U16(0x3000).U16(0x2000).U16(0x0038).U16(0).U16(0).U16(1).U16(0x0258));
    // Four fonts: the fifth, number 4, is never stored.
    for (int font = 0; font < 4; ++font)
        stream.Add(FONT,
                   TFields().U16(200).U16(0).U16(0x7FFF).U16(400).U16(0).U8(0).U8(0).U8(0).U8(0).ShortString("Arial"));
    // These take the indexes 0 to 14, so the XF after them gets 15, the number in `CellStyle`.
    // Changing the count here means changing that constant.
    for (int style = 0; style < 15; ++style)
        stream.Add(XF, TFields().U16(0).U16(0).U16(0xFFF5).U8(0x20).U8(0).U8(0).U8(0xF4).U32(0).U32(0).U16(0x20C0));
    stream.Add(XF, TFields().U16(0).U16(0).U16(0x0001).U8(0x20).U8(0).U8(0).U8(0).U32(0).U32(0).U16(0x20C0));
    stream.Add(STYLE, TFields().U16(0x8000).U8(0).U8(0xFF));
    std::vector<qsizetype> boundSheets;
    for (int sheet = 0; sheet < sheets; ++sheet) {
        // Taken before the record is added, so it is the offset of the record's header.
        boundSheets.push_back(stream.Size());
        // The zero in front holds the place of the sheet's position, which is unknown until the
        // sheet is written.
        stream.Add(BOUNDSHEET, TFields().U32(0).U8(0).U8(0).ShortString("Page " + QString::number(sheet + 1)));
    }
    return boundSheets;
}

// `String` is an index into the shared strings, not the text.
struct TCell {
    int Row, Column, String;
};

void AddSheet(TStream& stream, const std::vector<TCell>& cells, int rows, int columns, bool selected)
{
    stream.Add(BOF, BeginOfFile(0x0010));
    // The ends are exclusive: three rows and two columns are given as 0 to 3 and 0 to 2.
    stream.Add(DIMENSIONS, TFields().U32(0).U32(quint32(rows)).U16(0).U16(quint16(columns)).U16(0));
    for (const TCell& cell : cells)
        stream.Add(LABELSST,
                   TFields().U16(quint16(cell.Row)).U16(quint16(cell.Column)).U16(CellStyle).U32(quint32(cell.String)));
    stream.Add(WINDOW2, TFields().U16(selected ? 0x06B6 : 0x00B6).U16(0).U16(0).U16(64).U16(0).U16(0).U16(0).U32(0));
    stream.Add(EOFRecord, TFields());
}

// Works in two passes: the cells of all pages are gathered first, because the shared strings stand
// before the sheets in the stream, and only then are the records written.
QByteArray Workbook(const std::vector<TPageText>& pages)
{
    QStringList strings;
    std::vector<std::vector<TCell>> sheets;
    std::vector<std::pair<int, int>> extents;
    for (const TPageText& page : pages) {
        std::vector<TCell>& cells = sheets.emplace_back();
        int row = 0, columns = 0;
        for (const TTextLine& line : page.Lines) {
            if (row >= MaxRows)
                break;
            const std::vector<QString> texts = line.Cells();
            for (int column = 0; column < int(texts.size()) && column < MaxColumns; ++column) {
                // The index is read before the text is appended, so it is the one that the text is
                // about to get.
                cells.push_back({row, column, int(strings.size())});
                strings.append(texts[std::size_t(column)].left(MaxCellText));
                columns = std::max(columns, column + 1);
            }
            // Counted for a line without cells too, so row numbers keep matching the page's lines.
            ++row;
        }
        extents.emplace_back(row, columns);
    }

    TStream stream;
    const std::vector<qsizetype> boundSheets = AddGlobals(stream, int(pages.size()));
    AddSharedStrings(stream, strings);
    stream.Add(EOFRecord, TFields());
    for (std::size_t sheet = 0; sheet < sheets.size(); ++sheet) {
        // The sheet's offset from the start of the stream, written low byte first into its
        // BOUNDSHEET record: 0x1234 becomes 34 12 00 00.
        const quint32 at = quint32(stream.Size());
        AddSheet(stream, sheets[sheet], extents[sheet].first, extents[sheet].second, sheet == 0);
        // The record's header takes four bytes; its position field follows.
        for (int shift = 0; shift < 4; ++shift)
            stream.Bytes()[boundSheets[sheet] + 4 + shift] = char(at >> (8 * shift));
    }
    return stream.Bytes();
}

/// The container, with the workbook as its one stream.
QByteArray Container(const QByteArray& workbook)
{
    static std::once_flag initialised;
    // The library has to be initialised before its first use, and once is enough for all threads.
    std::call_once(initialised, [] { gsf_init(); });
    GsfOutput* memory = gsf_output_memory_new();
    GsfOutfile* container = gsf_outfile_msole_new(memory);
    GsfOutput* stream = gsf_outfile_new_child(container, "Workbook", false);
    // A failure is only noted here and raised at the end, after all the objects have been
    // released.
    const bool written =
        gsf_output_write(stream, std::size_t(workbook.size()), reinterpret_cast<const guint8*>(workbook.constData()));
    // Closed from the inside out: the child first, then the container, which completes its
    // structure in the memory output as it closes.
    gsf_output_close(stream);
    g_object_unref(stream);
    gsf_output_close(GSF_OUTPUT(container));
    g_object_unref(container);
    // Copies the bytes, as the buffer belongs to the memory output and goes away with it.
    const QByteArray bytes(reinterpret_cast<const char*>(gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(memory))),
                           qsizetype(gsf_output_size(memory)));
    gsf_output_close(memory);
    g_object_unref(memory);
    if (!written || bytes.isEmpty())
        throw Exception("The workbook could not be written");
    return bytes;
}

} // namespace

QByteArray WriteExcel(const std::vector<TPageText>& pages)
{
    return Container(Workbook(pages));
}

} // namespace Quillax
