#include "app/TextBridge.h"

#include <QList>
#include <QStringDecoder>

QString toQString(std::string_view utf8)
{
    // QString::fromUtf8 would skip a leading byte-order mark.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(QByteArrayView(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

std::string toUtf8String(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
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
