#include "PlugIns/Pdf/Backend/RtfReader.h"

#include "Platform/Base/Exception.h"
#include "Platform/Text/Encoding.h"
#include "PlugIns/Pdf/Backend/RtfTokens.h"

#include <QImage>
#include <QStringDecoder>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QUrl>

#include <map>
#include <set>
#include <vector>

namespace Quillax {

namespace {

/// Qt's text layout takes the space above and below paragraphs, cells' widths and paddings, tab stops and pictures
/// in pixels of 1/96 inch, which it scales to the paint device; a twip is 1/20 point, so such a pixel is 15 twips.
/// Left and right indents, fonts and pages it takes in the device's units, which are points here.
constexpr double TwipsPerPixel = 15;
constexpr double TwipsPerPoint = 20;
/// Twips: the gap that tables are written with, for a file that gives none.
constexpr int DefaultCellGap = 108;
/// The rows of one table of a long one. The layout finds a cell's row and column by a binary search over the cells of
/// its table, each step of it a look-up of a cell's place in the whole text: short tables, which join without a seam,
/// keep that short. Tables of 1,000 rows took a fifth longer.
constexpr int RowsPerTable = 50;

enum class TDestination { Text, FontTable, ColourTable, StyleSheet, Picture, Skipped };

struct TCharacterState {
    int Font = -1; ///< -1: the default font.
    double Size = 12;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool Strike = false;
    bool Hidden = false;
    int Colour = 0;     ///< 0: automatic.
    int Background = 0; ///< 0: none.
    QTextCharFormat::VerticalAlignment Vertical = QTextCharFormat::AlignNormal;
};

struct TParagraphState {
    Qt::Alignment Alignment = Qt::AlignLeft;
    double LeftIndent = 0;
    double RightIndent = 0;
    double FirstIndent = 0;
    double SpaceBefore = 0;
    double SpaceAfter = 0;
    QList<QTextOption::Tab> Tabs;
    /// What the next \tx makes.
    QTextOption::TabType NextTab = QTextOption::LeftTab;
    bool InTable = false;
};

struct TGroupState {
    TDestination Destination = TDestination::Text;
    TCharacterState Character;
    TParagraphState Paragraph;
    int UnicodeSkip = 1;
};

struct TFont {
    QString Family;
    int Charset = 0;
};

struct TStyle {
    TCharacterState Character;
    TParagraphState Paragraph;
};

struct TPicture {
    QByteArray Hex;
    QByteArray Binary;
    QByteArray Format;                    ///< "png", "jpg" or "bmp"; empty for kinds that cannot be shown.
    double Width = 0, Height = 0;         ///< \picw, \pich: pixels.
    double GoalWidth = 0, GoalHeight = 0; ///< Twips.
    double ScaleX = 100, ScaleY = 100;
};

/// Destinations that hold nothing to show, or what stands in for what the reader shows itself (a table in a cell).
const std::set<std::string_view> SkippedDestinations{"info",
                                                     "header",
                                                     "headerl",
                                                     "headerr",
                                                     "headerf",
                                                     "footer",
                                                     "footerl",
                                                     "footerr",
                                                     "footerf",
                                                     "footnote",
                                                     "fldinst",
                                                     "listtable",
                                                     "listoverridetable",
                                                     "rsidtbl",
                                                     "revtbl",
                                                     "filetbl",
                                                     "generator",
                                                     "themedata",
                                                     "colorschememapping",
                                                     "latentstyles",
                                                     "datastore",
                                                     "xmlnstbl",
                                                     "nonshppict",
                                                     "objdata",
                                                     "objclass",
                                                     "pgdsctbl",
                                                     "private",
                                                     "xe",
                                                     "tc",
                                                     "bkmkstart",
                                                     "bkmkend",
                                                     "txe",
                                                     "template",
                                                     "userprops",
                                                     "docvar",
                                                     "mmathPr",
                                                     "wgrffmtfilter",
                                                     "pnseclvl",
                                                     "nonesttables"};

/// Destinations, starred or not, whose text is shown as any other.
const std::set<std::string_view> ShownDestinations{"shppict", "fldrslt", "field", "object", "result", "shp", "shptxt"};

const std::map<std::string_view, char16_t> SpecialCharacters{
    {"emdash", u'\u2014'}, {"endash", u'\u2013'},    {"bullet", u'\u2022'},    {"lquote", u'\u2018'},
    {"rquote", u'\u2019'}, {"ldblquote", u'\u201C'}, {"rdblquote", u'\u201D'}, {"tab", u'\t'},
    {"line", u'\u2028'},   {"emspace", u'\u2003'},   {"enspace", u'\u2002'},   {"qmspace", u'\u2005'},
    {"zwj", u'\u200D'},    {"zwnj", u'\u200C'},      {"lbr", u'\u2028'}};

QString CodePageName(int charset, int ansiCodePage)
{
    static const std::map<int, const char*> pages{{77, "macintosh"},     {128, "Shift_JIS"},    {129, "windows-949"},
                                                  {134, "GBK"},          {136, "Big5"},         {161, "windows-1253"},
                                                  {162, "windows-1254"}, {163, "windows-1258"}, {177, "windows-1255"},
                                                  {178, "windows-1256"}, {186, "windows-1257"}, {204, "windows-1251"},
                                                  {222, "windows-874"},  {238, "windows-1250"}};
    if (const auto page = pages.find(charset); page != pages.end())
        return page->second;
    return ansiCodePage == 1252 || ansiCodePage == 0 ? QString() : "windows-" + QString::number(ansiCodePage);
}

class TRtfReader {
public:
    TRtfReader(const QByteArray& rtf, QTextDocument& document, const TPdfWork& work)
        : FTokens(rtf), FDocument(document), FCursor(&document), FWork(work)
    {}

    void Read();
    const TRtfPage& Page() const { return FPage; }

private:
    TGroupState& State() { return FStates.back(); }
    /// Text goes into a cell of the table: in a paragraph marked so, or anywhere between a row's definition and its
    /// end, since \cell places the text before it in the row whether or not its paragraph says \intbl.
    bool InTable() { return State().Paragraph.InTable || FRowDefined; }
    /// Ends the last paragraph and the table that it may be in.
    void Finish();
    void Word(const TRtfToken& token);
    bool CharacterWord(std::string_view name, int parameter, bool hasParameter);
    bool ParagraphWord(std::string_view name, int parameter);
    void TableWord(std::string_view name, int parameter);
    void DocumentWord(std::string_view name, int parameter);
    void PictureWord(std::string_view name, int parameter);
    bool PageWord(std::string_view name, int parameter);
    void Symbol(char symbol);
    void Bytes(std::string_view bytes);
    void Characters(const QString& text);
    void EndGroup();

    // Text
    void Flush();
    QString DecodePending();
    QTextCharFormat CharacterFormat(const TCharacterState& state) const;
    QTextBlockFormat BlockFormat() const;
    void EndParagraph(bool newBlock);
    void EnterCell();
    void StartTable();
    void EnterNewCell();
    void LeaveTable();
    void RemoveSpareRows();
    void InsertPicture();

    // Tables of the header
    void FontTableText(const QString& text);
    void ColourTableText(std::string_view bytes);
    void StyleSheetText(std::string_view bytes);

    TRtfTokens FTokens;
    QTextDocument& FDocument;
    QTextCursor FCursor;
    const TPdfWork& FWork;
    unsigned FTokensRead = 0;
    std::vector<TGroupState> FStates{TGroupState{}};
    /// A \* was seen: an unknown destination that follows is passed over.
    bool FIgnorable = false;
    int FSkipCharacters = 0;
    QByteArray FPendingBytes;
    QString FPendingText;
    TCharacterState FPendingState;
    int FAnsiCodePage = 1252;
    int FDefaultFont = 0;

    std::map<int, TFont> FFonts;
    int FFontBeingRead = 0;
    std::vector<QColor> FColours;
    int FRed = 0, FGreen = 0, FBlue = 0;
    std::map<int, TStyle> FStyles;
    int FStyleBeingRead = 0;
    TPicture FPicture;
    int FPictureCount = 0;

    QTextTable* FTable = nullptr;
    int FTableRow = -1;
    int FTableColumn = 0;
    std::pair<int, int> FCellInUse{-1, -1}; ///< Row and column of the cell that the cursor is in.
    bool FRowOpen = false;
    bool FRowDefined = false;       ///< Between \trowd and \row.
    std::vector<double> FCellEdges; ///< Twips.
    int FCellGap = DefaultCellGap;  ///< Twips: half the room between the texts of two cells.
    TRtfPage FPage;
    bool FBreakBefore = false;
};

void TRtfReader::Read()
{
    TRtfToken token = FTokens.Next();
    while (token.Kind == TRtfToken::Text &&
           QByteArray(token.Bytes.data(), qsizetype(token.Bytes.size())).trimmed().isEmpty())
        token = FTokens.Next();
    if (token.Kind != TRtfToken::GroupStart || FTokens.Next().Name != "rtf")
        throw Exception("The file holds no rich text");
    FStates.push_back(State());
    for (token = FTokens.Next(); token.Kind != TRtfToken::End; token = FTokens.Next()) {
        // A stop is asked about every so many tokens, which keeps the asking cheap and the answer quick.
        if (++FTokensRead % 4096 == 0)
            FWork.ThrowIfStopped();
        switch (token.Kind) {
        case TRtfToken::GroupStart:
            Flush();
            FSkipCharacters = 0;
            FStates.push_back(State());
            break;
        case TRtfToken::GroupEnd:
            EndGroup();
            if (FStates.size() == 1)
                return Finish();
            break;
        case TRtfToken::Word:
            Word(token);
            break;
        case TRtfToken::Symbol:
            Symbol(token.Name.front());
            break;
        case TRtfToken::HexByte:
        case TRtfToken::Text:
            Bytes(token.Bytes);
            break;
        default:
            break;
        }
    }
    // A file cut short keeps what it has.
    Finish();
}

void TRtfReader::Finish()
{
    EndParagraph(false);
    RemoveSpareRows();
}

void TRtfReader::EndGroup()
{
    Flush();
    FSkipCharacters = 0;
    const TDestination ended = State().Destination;
    FStates.pop_back();
    if (ended == TDestination::Picture && State().Destination != TDestination::Picture)
        InsertPicture();
    if (FStates.empty())
        FStates.push_back({});
}

void TRtfReader::Word(const TRtfToken& token)
{
    const std::string_view name = token.Name;
    const int parameter = token.Parameter.value_or(0);
    const bool ignorable = std::exchange(FIgnorable, false);
    if (name == "bin") {
        const TRtfToken data = FTokens.Binary(parameter);
        if (State().Destination == TDestination::Picture)
            FPicture.Binary += QByteArray(data.Bytes.data(), qsizetype(data.Bytes.size()));
        return;
    }
    if (State().Destination == TDestination::Skipped)
        return;
    if (name != "u")
        Flush();
    if (name == "fonttbl")
        State().Destination = TDestination::FontTable;
    else if (name == "colortbl")
        State().Destination = TDestination::ColourTable;
    else if (name == "stylesheet")
        State().Destination = TDestination::StyleSheet;
    else if (name == "pict") {
        State().Destination = TDestination::Picture;
        FPicture = {};
    } else if (SkippedDestinations.contains(name))
        State().Destination = TDestination::Skipped;
    else if (State().Destination == TDestination::Picture)
        PictureWord(name, parameter);
    else if (name == "u") {
        FSkipCharacters = 0;
        Characters(QString(QChar(char16_t(parameter < 0 ? parameter + 65536 : parameter))));
        FSkipCharacters = State().UnicodeSkip;
    } else if (name == "uc")
        State().UnicodeSkip = std::max(parameter, 0);
    else if (const auto special = SpecialCharacters.find(name); special != SpecialCharacters.end())
        Characters(QString(QChar(special->second)));
    else if (name == "f" && State().Destination == TDestination::FontTable)
        FFontBeingRead = parameter;
    else if (name == "fcharset" && State().Destination == TDestination::FontTable)
        FFonts[FFontBeingRead].Charset = parameter;
    else if (CharacterWord(name, parameter, token.Parameter.has_value()) || ParagraphWord(name, parameter))
        return;
    else if (ShownDestinations.contains(name))
        return;
    else if (name == "red")
        FRed = parameter;
    else if (name == "green")
        FGreen = parameter;
    else if (name == "blue")
        FBlue = parameter;
    else if ((name == "s" || name == "cs") && State().Destination == TDestination::StyleSheet)
        FStyleBeingRead = parameter;
    else if (name == "s" || name == "cs") {
        if (const auto style = FStyles.find(parameter); style != FStyles.end()) {
            State().Character = style->second.Character;
            if (name == "s") {
                const bool inTable = State().Paragraph.InTable;
                State().Paragraph = style->second.Paragraph;
                State().Paragraph.InTable = inTable;
            }
        }
    } else if (ignorable && State().Destination == TDestination::Text)
        State().Destination = TDestination::Skipped;
    else {
        TableWord(name, parameter);
        DocumentWord(name, parameter);
    }
}

bool TRtfReader::CharacterWord(std::string_view name, int parameter, bool hasParameter)
{
    TCharacterState& state = State().Character;
    const bool on = !hasParameter || parameter != 0;
    if (name == "plain")
        state = TCharacterState{};
    else if (name == "f")
        state.Font = parameter;
    else if (name == "fs")
        state.Size = hasParameter && parameter > 0 ? parameter / 2.0 : 12;
    else if (name == "b")
        state.Bold = on;
    else if (name == "i")
        state.Italic = on;
    else if (name == "ul" || name == "uld" || name == "uldb" || name == "ulw" || name == "ulth")
        state.Underline = on;
    else if (name == "ulnone")
        state.Underline = false;
    else if (name == "strike" || name == "striked")
        state.Strike = on;
    else if (name == "v")
        state.Hidden = on;
    else if (name == "cf")
        state.Colour = parameter;
    else if (name == "cb" || name == "highlight" || name == "chcbpat")
        state.Background = parameter;
    else if (name == "super")
        state.Vertical = QTextCharFormat::AlignSuperScript;
    else if (name == "sub")
        state.Vertical = QTextCharFormat::AlignSubScript;
    else if (name == "nosupersub")
        state.Vertical = QTextCharFormat::AlignNormal;
    else
        return false;
    return true;
}

bool TRtfReader::ParagraphWord(std::string_view name, int parameter)
{
    TParagraphState& state = State().Paragraph;
    if (name == "pard")
        state = TParagraphState{};
    else if (name == "ql")
        state.Alignment = Qt::AlignLeft;
    else if (name == "qc")
        state.Alignment = Qt::AlignHCenter;
    else if (name == "qr")
        state.Alignment = Qt::AlignRight;
    else if (name == "qj")
        state.Alignment = Qt::AlignJustify;
    else if (name == "li" || name == "lin")
        state.LeftIndent = parameter / TwipsPerPoint;
    else if (name == "ri" || name == "rin")
        state.RightIndent = parameter / TwipsPerPoint;
    else if (name == "fi")
        state.FirstIndent = parameter / TwipsPerPoint;
    else if (name == "sb")
        state.SpaceBefore = parameter / TwipsPerPixel;
    else if (name == "sa")
        state.SpaceAfter = parameter / TwipsPerPixel;
    else if (name == "tqr")
        state.NextTab = QTextOption::RightTab;
    else if (name == "tqc")
        state.NextTab = QTextOption::CenterTab;
    else if (name == "tqdec")
        state.NextTab = QTextOption::DelimiterTab;
    else if (name == "tx") {
        const QChar delimiter = state.NextTab == QTextOption::DelimiterTab ? QChar(u'.') : QChar();
        state.Tabs.append(QTextOption::Tab(parameter / TwipsPerPixel, std::exchange(state.NextTab, {}), delimiter));
    } else if (name == "intbl")
        state.InTable = true;
    else
        return false;
    return true;
}

void TRtfReader::TableWord(std::string_view name, int parameter)
{
    if (State().Destination != TDestination::Text)
        return;
    if (name == "trowd") {
        FRowDefined = true;
        FCellEdges.clear();
        FCellGap = DefaultCellGap;
    } else if (name == "trgaph")
        FCellGap = std::max(parameter, 0);
    else if (name == "cellx")
        FCellEdges.push_back(parameter);
    else if (name == "cell") {
        EnterCell();
        EndParagraph(false);
        ++FTableColumn;
    } else if (name == "row") {
        FRowOpen = false;
        FRowDefined = false;
    } else if (name == "nestcell") {
        // A table within a cell is read as paragraphs of that cell, which keeps the outer row's columns in place.
        EnterCell();
        EndParagraph(false);
        FCursor.insertBlock(BlockFormat(), CharacterFormat(State().Character));
    }
}

void TRtfReader::DocumentWord(std::string_view name, int parameter)
{
    if (name == "ansicpg")
        FAnsiCodePage = parameter;
    else if (name == "deff")
        FDefaultFont = parameter;
    else if (PageWord(name, parameter))
        return;
    else if (State().Destination != TDestination::Text)
        return;
    else if (name == "par" || name == "sect")
        EndParagraph(true);
    else if (name == "page") {
        EndParagraph(true);
        FBreakBefore = true;
    }
}

bool TRtfReader::PageWord(std::string_view name, int parameter)
{
    static const std::map<std::string_view, std::optional<double> TRtfPage::*> measures{
        {"paperw", &TRtfPage::Width}, {"paperh", &TRtfPage::Height}, {"margl", &TRtfPage::Left},
        {"margr", &TRtfPage::Right},  {"margt", &TRtfPage::Top},     {"margb", &TRtfPage::Bottom}};
    const auto measure = measures.find(name);
    if (measure == measures.end())
        return false;
    FPage.*measure->second = parameter / TwipsPerPoint;
    return true;
}

void TRtfReader::PictureWord(std::string_view name, int parameter)
{
    if (name == "pngblip")
        FPicture.Format = "png";
    else if (name == "jpegblip")
        FPicture.Format = "jpg";
    else if (name == "dibitmap")
        FPicture.Format = "bmp";
    else if (name == "emfblip" || name == "wmetafile" || name == "macpict")
        FPicture.Format.clear();
    else if (name == "picw")
        FPicture.Width = parameter;
    else if (name == "pich")
        FPicture.Height = parameter;
    else if (name == "picwgoal")
        FPicture.GoalWidth = parameter;
    else if (name == "pichgoal")
        FPicture.GoalHeight = parameter;
    else if (name == "picscalex")
        FPicture.ScaleX = parameter;
    else if (name == "picscaley")
        FPicture.ScaleY = parameter;
}

void TRtfReader::Symbol(char symbol)
{
    FIgnorable = symbol == '*';
    switch (symbol) {
    case '\\':
    case '{':
    case '}':
        return Bytes(std::string_view(&symbol, 1));
    case '~':
        return Characters(QString(QChar(u'\u00A0')));
    case '_':
        return Characters(QString(QChar(u'\u2011')));
    case '|':
    case '-':
    case ':':
    case '*':
    default:
        return;
    }
}

void TRtfReader::Bytes(std::string_view bytes)
{
    switch (State().Destination) {
    case TDestination::Text:
        for (const char byte : bytes) {
            if (FSkipCharacters > 0) {
                --FSkipCharacters;
                continue;
            }
            if (FPendingText.isEmpty() && FPendingBytes.isEmpty())
                FPendingState = State().Character;
            FPendingBytes += byte;
        }
        break;
    case TDestination::FontTable:
        FontTableText(Decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())), TEncoding::Windows1252));
        break;
    case TDestination::ColourTable:
        ColourTableText(bytes);
        break;
    case TDestination::StyleSheet:
        StyleSheetText(bytes);
        break;
    case TDestination::Picture:
        FPicture.Hex += QByteArray(bytes.data(), qsizetype(bytes.size()));
        break;
    case TDestination::Skipped:
        break;
    }
}

void TRtfReader::Characters(const QString& text)
{
    if (State().Destination != TDestination::Text)
        return;
    FPendingText += DecodePending();
    if (FPendingText.isEmpty())
        FPendingState = State().Character;
    FPendingText += text;
}

QString TRtfReader::DecodePending()
{
    if (FPendingBytes.isEmpty())
        return {};
    const QByteArray bytes = std::exchange(FPendingBytes, {});
    const int font = FPendingState.Font < 0 ? FDefaultFont : FPendingState.Font;
    const auto known = FFonts.find(font);
    const QString page = CodePageName(known == FFonts.end() ? 0 : known->second.Charset, FAnsiCodePage);
    if (!page.isEmpty())
        if (QStringDecoder decoder(page.toLatin1().constData()); decoder.isValid())
            return decoder.decode(bytes);
    return Decode(bytes, TEncoding::Windows1252);
}

void TRtfReader::Flush()
{
    FPendingText += DecodePending();
    if (FPendingText.isEmpty())
        return;
    const QString text = std::exchange(FPendingText, {});
    if (FPendingState.Hidden)
        return;
    if (InTable())
        EnterCell();
    else
        LeaveTable();
    FCursor.insertText(text, CharacterFormat(FPendingState));
}

QTextCharFormat TRtfReader::CharacterFormat(const TCharacterState& state) const
{
    QTextCharFormat format;
    const auto font = FFonts.find(state.Font < 0 ? FDefaultFont : state.Font);
    if (font != FFonts.end() && !font->second.Family.isEmpty())
        format.setFontFamilies({font->second.Family});
    format.setFontPointSize(state.Size);
    format.setFontWeight(state.Bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(state.Italic);
    format.setFontUnderline(state.Underline);
    format.setFontStrikeOut(state.Strike);
    format.setVerticalAlignment(state.Vertical);
    if (state.Colour > 0 && state.Colour < int(FColours.size()) && FColours[std::size_t(state.Colour)].isValid())
        format.setForeground(FColours[std::size_t(state.Colour)]);
    if (state.Background > 0 && state.Background < int(FColours.size()) &&
        FColours[std::size_t(state.Background)].isValid())
        format.setBackground(FColours[std::size_t(state.Background)]);
    return format;
}

QTextBlockFormat TRtfReader::BlockFormat() const
{
    const TParagraphState& state = FStates.back().Paragraph;
    QTextBlockFormat format;
    format.setAlignment(state.Alignment);
    format.setLeftMargin(state.LeftIndent);
    format.setRightMargin(state.RightIndent);
    format.setTextIndent(state.FirstIndent);
    format.setTopMargin(state.SpaceBefore);
    format.setBottomMargin(state.SpaceAfter);
    format.setTabPositions(state.Tabs);
    if (FBreakBefore)
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    return format;
}

void TRtfReader::EndParagraph(bool newBlock)
{
    Flush();
    if (State().Destination != TDestination::Text && newBlock)
        return;
    if (newBlock) {
        if (InTable())
            EnterCell();
        else
            LeaveTable();
    }
    FCursor.setBlockFormat(BlockFormat());
    FBreakBefore = false;
    if (newBlock)
        FCursor.insertBlock(BlockFormat(), CharacterFormat(State().Character));
}

/// Puts the cursor into the current cell, making the table, its next row or a column when need be.
void TRtfReader::EnterCell()
{
    // After each change of rows, Qt looks through the whole document for its tables and cells, and it lays out and
    // paints a table whole. So rows are added in batches that double, the spare ones go when the table ends, and a
    // long table goes on in another right below it: its rows take linear time.
    if (FTable && !FRowOpen && FTableRow + 1 >= RowsPerTable)
        LeaveTable();
    if (!FTable)
        StartTable();
    else if (!FRowOpen) {
        if (FTableRow + 1 >= FTable->rows())
            FTable->appendRows(std::min(FTable->rows(), RowsPerTable - FTable->rows()));
        ++FTableRow;
        FTableColumn = 0;
        FRowOpen = true;
    }
    if (FTableColumn >= FTable->columns())
        FTable->appendColumns(FTableColumn - FTable->columns() + 1);
    if (const std::pair cell{FTableRow, FTableColumn}; cell != FCellInUse) {
        FCellInUse = cell;
        EnterNewCell();
    }
}

/// A table of one row, with the columns of the row's cell edges. It has no border, as a row that asks for none: a
/// collapsed border, even one that draws nothing, makes the layout look up each cell's neighbours on every side, each
/// lookup a search of the table, which took most of the time of a long table.
void TRtfReader::StartTable()
{
    QTextTableFormat format;
    format.setBorder(0);
    format.setCellPadding(2);
    format.setCellSpacing(0);
    QList<QTextLength> widths;
    double left = 0;
    for (const double edge : FCellEdges) {
        widths.append(QTextLength(QTextLength::FixedLength, std::max(edge - left, TwipsPerPoint) / TwipsPerPixel));
        left = edge;
    }
    if (!widths.isEmpty())
        format.setColumnWidthConstraints(widths);
    FTable = FCursor.insertTable(1, std::max(int(FCellEdges.size()), 1), format);
    FTableRow = 0;
    FTableColumn = 0;
    FCellInUse = {-1, -1};
    FRowOpen = true;
}

/// Gives the cell the row's gap on either side of its text.
void TRtfReader::EnterNewCell()
{
    QTextTableCell cell = FTable->cellAt(FTableRow, FTableColumn);
    QTextTableCellFormat format = cell.format().toTableCellFormat();
    format.setLeftPadding(FCellGap / TwipsPerPixel);
    format.setRightPadding(FCellGap / TwipsPerPixel);
    cell.setFormat(format);
    FCursor = cell.lastCursorPosition();
}

void TRtfReader::RemoveSpareRows()
{
    if (FTable && FTable->rows() > FTableRow + 1)
        FTable->removeRows(FTableRow + 1, FTable->rows() - FTableRow - 1);
}

void TRtfReader::LeaveTable()
{
    if (!FTable)
        return;
    RemoveSpareRows();
    FCursor = FTable->lastCursorPosition();
    FCursor.movePosition(QTextCursor::NextBlock);
    FTable = nullptr;
    FRowOpen = false;
}

void TRtfReader::InsertPicture()
{
    QByteArray data = FPicture.Binary.isEmpty() ? QByteArray::fromHex(FPicture.Hex) : FPicture.Binary;
    if (FPicture.Format.isEmpty() || data.isEmpty())
        return;
    if (FPicture.Format == "bmp") {
        // A bare device-independent bitmap: the file header in front makes it a BMP file.
        QByteArray header("BM");
        const auto put = [&](quint32 value) { header.append(reinterpret_cast<const char*>(&value), 4); };
        const quint32 headerSize = data.size() >= 4 ? *reinterpret_cast<const quint32*>(data.constData()) : 40;
        put(quint32(data.size() + 14));
        put(0);
        put(quint32(14 + headerSize));
        data.prepend(header);
    }
    const QImage image = QImage::fromData(data, FPicture.Format.constData());
    if (image.isNull())
        return;
    // Without a goal, a pixel of the picture is one of the layout.
    const double width = FPicture.GoalWidth > 0 ? FPicture.GoalWidth / TwipsPerPixel : image.width();
    const double height = FPicture.GoalHeight > 0 ? FPicture.GoalHeight / TwipsPerPixel : image.height();
    const QUrl name("rtfpicture:" + QString::number(++FPictureCount));
    FDocument.addResource(QTextDocument::ImageResource, name, image);
    QTextImageFormat format;
    format.setName(name.toString());
    format.setWidth(width * FPicture.ScaleX / 100);
    format.setHeight(height * FPicture.ScaleY / 100);
    if (InTable())
        EnterCell();
    else
        LeaveTable();
    FCursor.insertImage(format);
}

void TRtfReader::FontTableText(const QString& text)
{
    for (const QChar c : text) {
        if (c == u';')
            FFonts[FFontBeingRead].Family = FFonts[FFontBeingRead].Family.trimmed();
        else
            FFonts[FFontBeingRead].Family += c;
    }
}

void TRtfReader::ColourTableText(std::string_view bytes)
{
    for (const char byte : bytes)
        if (byte == ';') {
            // The first entry, empty, stands for the automatic colour.
            FColours.push_back(FColours.empty() && FRed + FGreen + FBlue == 0 ? QColor() : QColor(FRed, FGreen, FBlue));
            FRed = FGreen = FBlue = 0;
        }
}

void TRtfReader::StyleSheetText(std::string_view bytes)
{
    if (bytes.find(';') != std::string_view::npos)
        FStyles[FStyleBeingRead] = {State().Character, State().Paragraph};
}

} // namespace

TRtfPage ReadRichText(const QByteArray& rtf, QTextDocument& document, const TPdfWork& work)
{
    document.clear();
    // Qt looks through the whole document for its frames after each edit that adds a table or rows, unless the edits
    // are one block: the tables of a long file then take linear time.
    QTextCursor whole(&document);
    whole.beginEditBlock();
    TRtfReader reader(rtf, document, work);
    try {
        reader.Read();
    } catch (...) {
        whole.endEditBlock();
        throw;
    }
    whole.endEditBlock();
    return reader.Page();
}

} // namespace Quillax
