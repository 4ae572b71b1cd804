/*
 * Shows one local HTML page in a QTextBrowser and moves within it by anchor. Each request for a
 * topic goes through show_topic(), which looks for index.html afresh every time, so pages that
 * appear later are found on the next call. The browser keeps the history, and its signals switch
 * the Back and Forward buttons.
 */
#include "platform/ui/help_window.h"

#include "platform/ui/screen_fit.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace platform {

HelpWindow::HelpWindow(QString help_folder, QWidget* parent)
    : QWidget(parent, Qt::Window), folder_(std::move(help_folder)), browser_(new QTextBrowser(this))
{
    setObjectName("HelpWindow");
    setWindowTitle("Tessaline Help");
    browser_->setObjectName("helpBrowser");
    browser_->setOpenExternalLinks(true);
    browser_->setSearchPaths({folder_});

    auto* back = new QPushButton("Back", this);
    auto* forward = new QPushButton("Forward", this);
    auto* home = new QPushButton("Contents", this);
    connect(back, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward, &QPushButton::clicked, browser_, &QTextBrowser::forward);
    connect(home, &QPushButton::clicked, this, &HelpWindow::show_default_topic);
    connect(browser_, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward, &QPushButton::setEnabled);
    // The availability signals come only with the browser's history, so the state before the first
    // page has to be set here.
    back->setEnabled(false);
    forward->setEnabled(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(back);
    buttons->addWidget(forward);
    buttons->addWidget(home);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(browser_);
    fit_to_screen(*this, QSize(760, 620));
    // Placed by the program, not left to the window manager: one that puts a new
    // window under the pointer or beside its owner may push the help's lower
    // edge, with its scroll bars, below the screen.
    centre_on_screen(*this);
}

void HelpWindow::show_default_topic() { show_topic({}); }

void HelpWindow::show_topic(const QString& topic)
{
    const QString index = QDir(folder_).filePath("index.html");
    if (QFileInfo::exists(index)) {
        QUrl url = QUrl::fromLocalFile(index);
        // Carrying the anchor in the address makes the section part of what the browser records in
        // its history; an empty topic opens the page without one.
        if (!topic.isEmpty()) url.setFragment(topic);
        browser_->setSource(url);
        if (!topic.isEmpty()) browser_->scrollToAnchor(topic);
    } else {
        // The folder is put into HTML, so it is escaped: a name holding & or < would otherwise be
        // read as markup.
        browser_->setHtml(QStringLiteral("<h2>Help is not available</h2><p>The help pages were not found in %1.</p>")
                              .arg(folder_.toHtmlEscaped()));
    }
}

void HelpWindow::keyPressEvent(QKeyEvent* event)
{
    // A plain QWidget, unlike a QDialog, does not close on Escape by itself.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace platform
