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
}

QString toViewText(std::string_view utf8)
{
    QString text = toQString(utf8);
    text.replace(QChar::ParagraphSeparator, ParagraphStandIn);
    return text;
}

QString fromViewRawText(QString raw)
{
    raw.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    raw.replace(ParagraphStandIn, QChar::ParagraphSeparator);
    return raw;
}

int characterCount(const QString& text)
{
    return static_cast<int>(text.toUcs4().size());
}
