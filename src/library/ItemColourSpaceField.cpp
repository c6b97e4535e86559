/*
 * Rebuilds the combo box for each item shown and keeps that item in m_movie, so that a choice is
 * handed to m_choose with it; use only stores its arguments, and the row changes at the next show.
 */
#include "ItemColourSpaceField.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QSignalBlocker>

ItemColourSpaceField::ItemColourSpaceField(QFormLayout* layout)
{
    m_label = new QLabel(QObject::tr("Colour Space"), layout->parentWidget());
    m_box = new QComboBox(layout->parentWidget());
    m_box->setObjectName("itemColourSpace");
    layout->addRow(m_label, m_box);
    // activated is sent for the user's own choices, not when show fills the box. Entry 0 is the
    // file rules and is passed on as an empty name.
    QObject::connect(m_box, &QComboBox::activated, m_box, [this](int index) {
        if (m_movie && m_choose)
            m_choose(m_movie, index == 0 ? QString() : m_box->itemText(index));
    });
    show(nullptr);
}

void ItemColourSpaceField::use(const ColourManagement* management,
                               std::function<void(const MoviePtr&, const QString&)> choose)
{
    m_management = management;
    m_choose = std::move(choose);
}

void ItemColourSpaceField::show(const MoviePtr& movie)
{
    m_movie = movie;
    const ColourConfiguration* configuration = m_management ? m_management->configuration() : nullptr;
    m_label->setVisible(configuration != nullptr);
    m_box->setVisible(configuration != nullptr);
    if (!configuration)
        return;
    const QSignalBlocker blocker(m_box);
    m_box->clear();
    m_box->setEnabled(movie != nullptr);
    if (!movie)
        return;
    m_box->addItem(QStringLiteral("From File Rules (%1)").arg(configuration->inputSpaceForFile(movie->filepathString())));
    m_box->addItems(configuration->colourSpaces());
    // A stored space the configuration lacks, or one findText cannot find (-1), falls back to
    // entry 0.
    const int chosen = configuration->hasColourSpace(movie->colourSpace()) ? m_box->findText(movie->colourSpace()) : 0;
    m_box->setCurrentIndex(std::max(0, chosen));
}
