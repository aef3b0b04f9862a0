/*
 * Shows PreparedLines read-only and saves them, either as one file or in parts of the size set in
 * SizeSpinEdit, in kilobytes. Lines longer than LongestPreviewLine are broken into pieces for the
 * preview only; the files are written from PreparedLines itself through
 * verbonik::SpliteCurrentWindow. Saving runs from the Save button to SaveBitBtnClick, which asks
 * for a name, and then SaveTo, which writes with a busy cursor, reports and closes the dialog. Any
 * std::exception thrown while saving is shown as an error, and the dialog stays open.
 */
#include "app/FailureText.h"
#include "speech/TForm3.h"

#include "app/Prompts.h"
#include "speech/CheckAbzac.h"
#include "speech/SpeechParts.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

const QString SaveDialogFilter = QStringLiteral("Текстовые файлы (UTF8) (*.txt)");

// The busy cursor for the length of a scope, restored also when writing fails.
class BusyCursor {
public:
    // The override cursor is pushed here and popped in the destructor, so leaving the scope by an
    // exception also restores it; copying is forbidden so each push is popped once.
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

// The editor lays a line out whole, in seconds for a line of millions of characters: the
// preview shows such a line in pieces of at most this many characters, each on a line of its
// own. Only the preview: the lines written stay whole.
constexpr qsizetype LongestPreviewLine = 10000;

// A piece ends after a space in its last tenth where there is one, and never between the two
// halves of a surrogate pair.
qsizetype pieceEnd(QStringView line, qsizetype start)
{
    // Example: for start 0 the search looks at characters 9000 to 9999; a space at 9500 makes the
    // piece end at 9501, so the space closes the piece. The caller guarantees that more than
    // LongestPreviewLine characters remain after start, so line.at(end) is in range.
    const qsizetype end = start + LongestPreviewLine;
    const qsizetype tail = LongestPreviewLine / 10;
    const qsizetype space = line.mid(end - tail, tail).lastIndexOf(QLatin1Char(' '));
    if (space >= 0)
        return end - tail + space + 1;
    // With no space, a low surrogate at the cut moves the cut back by one, so the whole pair
    // starts the next piece.
    return line.at(end).isLowSurrogate() ? end - 1 : end;
}

// A new string is built only once a long line turns up; copied marks how much of the text is
// already in shown.
QString withLongLinesInPieces(QString text)
{
    QString shown;
    qsizetype copied = 0;
    for (qsizetype start = 0; start < text.size();) {
        qsizetype end = text.indexOf(QLatin1Char('\n'), start);
        if (end < 0)
            end = text.size();
        if (end - start > LongestPreviewLine) {
            if (shown.isEmpty())
                shown.reserve(text.size() + text.size() / LongestPreviewLine + 1);
            // Copies the untouched text since the last long line, including the newline that ends
            // it.
            shown += QStringView(text).mid(copied, start - copied);
            const QStringView line = QStringView(text).mid(start, end - start);
            qsizetype at = 0;
            // Example: a line of 25000 characters without spaces becomes pieces of 10000, 10000
            // and 5000 characters, on three lines.
            while (line.size() - at > LongestPreviewLine) {
                const qsizetype pieceStop = pieceEnd(line, at);
                shown += line.mid(at, pieceStop - at);
                shown += QLatin1Char('\n');
                at = pieceStop;
            }
            shown += line.mid(at);
            // The newline after this line, if any, is copied with the next untouched stretch or
            // with the tail.
            copied = end;
        }
        // Skips the newline; after the last line start passes the end of the text and the loop
        // stops.
        start = end + 1;
    }
    // A long line always ends beyond position 10000, so copied stays 0 only when no line needed
    // cutting, and the text comes back as it was.
    if (copied == 0)
        return text;
    shown += QStringView(text).mid(copied);
    return shown;
}

} // namespace

TForm3::TForm3(Prompts& prompts, QWidget* parent) : QDialog(parent), prompts_(prompts)
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Просмотр и сохранение"));
    resize(800, 560);

    auto* layout = new QVBoxLayout(this);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    // No wrapping, so each preview piece shows on a line of its own, and the scroll bars stay on.
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    layout->addWidget(Memo1, 1);

    auto* bottom = new QHBoxLayout;
    SplitCheckBox = new QCheckBox(QStringLiteral("Разбить на файлы размером"), this);
    SplitCheckBox->setObjectName(QStringLiteral("SplitCheckBox"));
    SplitCheckBox->setChecked(true);
    SizeSpinEdit = new QSpinBox(this);
    SizeSpinEdit->setObjectName(QStringLiteral("SizeSpinEdit"));
    SizeSpinEdit->setRange(5, 60);
    SizeSpinEdit->setValue(10);
    auto* sizeLabel = new QLabel(QStringLiteral("Кбайт \n(10 Кбайт \nоколо 5 минут звучания)"), this);
    SaveBitBtn = new QPushButton(QStringLiteral("Сохранить"), this);
    SaveBitBtn->setObjectName(QStringLiteral("SaveBitBtn"));
    SaveBitBtn->setDefault(true);
    CancelBitBtn = new QPushButton(QStringLiteral("Выйти"), this);
    CancelBitBtn->setObjectName(QStringLiteral("CancelBitBtn"));
    bottom->addWidget(SplitCheckBox);
    bottom->addWidget(SizeSpinEdit);
    bottom->addWidget(sizeLabel);
    bottom->addStretch(1);
    bottom->addWidget(SaveBitBtn);
    bottom->addWidget(CancelBitBtn);
    layout->addLayout(bottom);

    // Escape closes the dialog as "Выйти" does (QDialog's own reject).
    connect(CancelBitBtn, &QPushButton::clicked, this, &QDialog::reject);
    // An exception from saving shows as an error message instead of leaving the slot; the dialog
    // stays open.
    connect(SaveBitBtn, &QPushButton::clicked, this, [this] {
        try {
            SaveBitBtnClick();
        } catch (const std::exception& failure) {
            prompts_.error(this, failureText(failure));
        }
    });
}

void TForm3::CheckAbzac()
{
    verbonik::CheckAbzac(PreparedLines);
}

void TForm3::SetSpliteSize(int size)
{
    // Used by the next SpliteCurrentWindow call; SaveTo sets it from SizeSpinEdit before every
    // write.
    SplitSize = size;
}

std::vector<std::filesystem::path> TForm3::SpliteCurrentWindow(const QString& fileName, bool split)
{
    // The path goes out in the local 8-bit file-name encoding, and LastPartsCutShort receives the
    // parts message. An empty result is taken by SaveTo as nothing written.
    return verbonik::SpliteCurrentWindow(PreparedLines, QFile::encodeName(fileName).toStdString(), split, SplitSize,
                                         &LastPartsCutShort);
}

void TForm3::showPreparedLines()
{
    // The joined lines are broken into pieces only for display; PreparedLines is left as it is.
    Memo1->setPlainText(withLongLinesInPieces(QString::fromUtf8(verbonik::joinLines(PreparedLines))));
}

void TForm3::SaveBitBtnClick()
{
    // Without a proposed name the dialog starts from the pattern "*.txt".
    const QString proposed = ProposedFileName.isEmpty() ? QStringLiteral("*.txt") : ProposedFileName;
    const QString fileName =
        prompts_.saveFileName(this, QString(), proposed, SaveDialogFilter, nullptr, /*askOverwrite=*/false);
    if (fileName.isEmpty()) {
        // Cancelling the name closes the whole preview as rejected, not only the file dialog.
        reject();
        return;
    }
    SaveTo(fileName);
}

void TForm3::SaveTo(const QString& fileName)
{
    // Read once, so the closing message matches the mode actually written.
    const bool split = SplitCheckBox->isChecked();
    std::vector<std::filesystem::path> written;
    {
        // The block ends before any message, so the normal cursor is back while the notices are
        // shown.
        BusyCursor busy;
        SetSpliteSize(SizeSpinEdit->value());
        written = SpliteCurrentWindow(fileName, split);
    }
    // An empty result leaves the dialog open after the notice, and nothing is accepted.
    if (written.empty()) {
        prompts_.notice(this, QStringLiteral("Текст пуст: файлы не записаны."));
        return;
    }
    // A non-empty parts message comes before the completion notice.
    if (!LastPartsCutShort.empty())
        prompts_.notice(this, QString::fromStdString(LastPartsCutShort));
    prompts_.notice(this, split ? QStringLiteral("Разбиение файла на части закончено.")
                                : QStringLiteral("Файл сохранен."));
    // The dialog is accepted only after a write that produced at least one file.
    accept();
}
