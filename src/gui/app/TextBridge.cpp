#include "app/TextBridge.h"

#include <QList>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>

QString toQString(std::string_view utf8)
{
    // QString::fromUtf8 would skip a leading byte-order mark.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(QByteArrayView(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

std::string toUtf8String(const QString& text)
{
    // A slice at a time into a string made long enough at once, so a whole document is not
    // held a third time in between.
    std::size_t length = 0;
    for (const QChar c : text)
        length += c.unicode() < 0x80 ? 1 : c.unicode() < 0x800 || c.isSurrogate() ? 2 : 3;
    std::string utf8;
    utf8.reserve(length);
    QStringEncoder encoder(QStringEncoder::Utf8);
    constexpr qsizetype Slice = 1 << 16;
    for (qsizetype at = 0; at < text.size();) {
        qsizetype size = std::min(Slice, text.size() - at);
        // A surrogate pair stays in one slice.
        if (at + size < text.size() && text.at(at + size - 1).isHighSurrogate())
            ++size;
        const QByteArray bytes = encoder.encode(QStringView(text).mid(at, size));
        utf8.append(bytes.constData(), static_cast<std::size_t>(bytes.size()));
        at += size;
    }
    return utf8;
}

namespace {

constexpr QChar ParagraphStandIn(0xF029);
constexpr QChar LineSeparatorStandIn(0xFDD2);
// Texts of up to so many lines get a paragraph of the view for each line.
constexpr qsizetype LinesShownOneByOne = 100000;
// A run of packed lines, in UTF-16 units, stays short enough to be laid out at once.
constexpr qsizetype LongestPackedRun = 2048;

// Where the editor starts a paragraph when it takes a text (a CR LF counts once).
bool startsParagraph(const QString& text, qsizetype at)
{
    const QChar c = text.at(at);
    if (c == QLatin1Char('\n'))
        return at == 0 || text.at(at - 1) != QLatin1Char('\r');
    return c == QLatin1Char('\r') || c == QChar(0xFDD0) || c == QChar(0xFDD1);
}

// Turns line feeds into U+2028 where the line after them still fits into the run before.
void packShortLines(QString& text)
{
    qsizetype runStart = 0;
    qsizetype pendingFeed = -1;  // the line feed before the line being read
    for (qsizetype at = 0; at <= text.size(); ++at) {
        const bool end = at == text.size();
        if (!end && !startsParagraph(text, at))
            continue;
        if (pendingFeed >= 0) {
            if (at - runStart <= LongestPackedRun)
                text[pendingFeed] = QChar::LineSeparator;
            else
                runStart = pendingFeed + 1;
            pendingFeed = -1;
        }
        if (end)
            break;
        if (text.at(at) == QLatin1Char('\n'))
            pendingFeed = at;
        else
            runStart = at + 1;
    }
}

} // namespace

QString toViewText(std::string_view utf8)
{
    QString text = toQString(utf8);
    text.replace(QChar::ParagraphSeparator, ParagraphStandIn);
    text.replace(QChar::LineSeparator, LineSeparatorStandIn);
    if (text.count(QLatin1Char('\n')) > LinesShownOneByOne)
        packShortLines(text);
    return text;
}

QString fromViewRawText(QString raw)
{
    raw.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    raw.replace(QChar::LineSeparator, QLatin1Char('\n'));
    raw.replace(ParagraphStandIn, QChar::ParagraphSeparator);
    raw.replace(LineSeparatorStandIn, QChar::LineSeparator);
    return raw;
}

int characterCount(const QString& text)
{
    return static_cast<int>(text.toUcs4().size());
}
