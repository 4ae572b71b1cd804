/*
 * Builds the whole dialog in its constructor: a large heading, a red product line, three wrapped
 * notices and a default OK button that accepts. The widgets are children of the dialog, which
 * deletes them; no member points to them, so their object names are the handle by which findChild
 * can reach them.
 */
#include "platform/ui/about_box.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace platform {

AboutBox::AboutBox(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmAbout");
    setWindowTitle("About Rivenor");
    // This replaces the window flags as a set, so the title and the close button have to be asked
    // for by name. The fixed-size hint acts on Windows only.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);

    auto* family = new QLabel(QString::fromUtf8("Rivenor\u00AE"), this);
    family->setObjectName("lblFamily");
    QFont big = family->font();
    big.setPointSize(big.pointSize() * 2);
    big.setBold(true);
    family->setFont(big);

    auto* product = new QLabel(QString::fromUtf8("TessalineVA\u00AE  Ver. 2.10.02  Virginia Edition"), this);
    product->setObjectName("lblProduct");
    product->setStyleSheet("color: #b00000;");

    auto* notice1 = new QLabel("Hydraulic design of road culverts: inlet and outlet control, flow split, "
                               "roadway overtopping, hydrology and outlet protection.",
                               this);
    notice1->setObjectName("lblNotice1");
    auto* notice2 = new QLabel("Results are for the use of qualified drainage engineers, who remain "
                               "responsible for checking every design.",
                               this);
    notice2->setObjectName("lblNotice2");
    auto* notice3 = new QLabel("Built with Qt and SQLite.", this);
    notice3->setObjectName("lblNotice3");
    // Without wrapping, each notice would ask for the width of its full line and not fit the fixed
    // width set at the end.
    for (QLabel* l : {notice1, notice2, notice3}) l->setWordWrap(true);

    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("cmdOK");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(family);
    layout->addWidget(product);
    layout->addSpacing(8);
    layout->addWidget(notice1);
    layout->addWidget(notice2);
    layout->addWidget(notice3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    layout->addLayout(buttons);
    setFixedWidth(460);
}

}  // namespace platform
