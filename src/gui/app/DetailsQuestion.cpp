/*
 * Builds a Yes/No question with a question icon beside wrapped text and a read-only plain-text
 * area for the details that takes the spare height. Yes is the default button, and the buttons map
 * to accept and reject. The window is capped at 720×480 or nine tenths of the screen's free area,
 * whichever is smaller per side. sizeHint asks for 560×400 within that cap.
 */
#include "app/DetailsQuestion.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace {
// The size it takes at most: room for the title bar and a panel on a 1024 × 600 screen.
constexpr int LargestWidth = 720;
constexpr int LargestHeight = 480;
} // namespace

DetailsQuestion::DetailsQuestion(QWidget* parent, const QString& caption, const QString& text, const QString& details)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("DetailsQuestion"));
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* icon = new QLabel(this);
    const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion, nullptr, this).pixmap(iconSize, iconSize));
    icon->setAlignment(Qt::AlignTop);
    Text = new QLabel(text, this);
    Text->setObjectName(QStringLiteral("Text"));
    Text->setWordWrap(true);
    top->addWidget(icon);
    top->addWidget(Text, 1);
    layout->addLayout(top);
    Details = new QPlainTextEdit(this);
    Details->setObjectName(QStringLiteral("Details"));
    Details->setReadOnly(true);
    Details->setPlainText(details);
    // The details area is named after the question, so assistive tools announce what the list
    // belongs to.
    Details->setAccessibleName(text);
    layout->addWidget(Details, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Yes | QDialogButtonBox::No, this);
    buttons->button(QDialogButtonBox::Yes)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // The list scrolls; the window never grows past the screen.
    QSize largest(LargestWidth, LargestHeight);
    // The parent's screen is used when there is a parent, since this dialog is not yet shown on a
    // screen of its own. A free area of 1024×560 gives a bound of about 922×504, so the cap stays
    // 720×480.
    if (const QScreen* screen = parent != nullptr ? parent->screen() : this->screen())
        largest = largest.boundedTo(screen->availableGeometry().size() * 9 / 10);
    setMaximumSize(largest);
}

QSize DetailsQuestion::sizeHint() const
{
    // Each side shrinks on its own to the cap, for example 560×400 against a cap of 500×450 gives
    // 500×400.
    return QSize(560, 400).boundedTo(maximumSize());
}
