/*
 * A non-modal dialog whose only content is a margin-free text browser that loads the guide from
 * the Qt resources as Markdown. Links are opened outside the dialog by the desktop rather than in
 * the browser.
 */
#include "app/GuideWindow.h"

#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

GuideWindow::GuideWindow(QWidget* parent) : QDialog(parent), browser_(new QTextBrowser(this))
{
    setObjectName(QStringLiteral("GuideWindow"));
    setWindowTitle(QStringLiteral("Руководство"));
    setModal(false);
    resize(820, 640);
    browser_->setObjectName(QStringLiteral("GuideBrowser"));
    browser_->setOpenExternalLinks(true);
    // The pictures are named relative to the guide, as in the README.
    browser_->setSource(QUrl(QStringLiteral("qrc:/guide/guide.md")), QTextDocument::MarkdownResource);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
}
