#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// A generated pictures folder: many copies of three template PNGs, as a real instrument holds
// them (mostly small buttons, some knob filmstrips, a few backgrounds), nine in ten with a text
// file. It grows in place, so one folder serves every size in turn.
class BenchFolder
{
public:
    explicit BenchFolder(const QString &path);

    void growTo(int images);
    // Adds a 100 x 128,000 filmstrip of 1,000 frames, too large for Qt's pixmap cache, whose name
    // sorts among the others.
    void addStrip();
    static QString stripName() { return QStringLiteral("c_strip"); }
    QString path() const { return m_path; }
    int images() const { return m_images; }
    // The text file names of all images, as Set All writes them.
    QStringList textFileNames() const;

private:
    QString m_path;
    int m_images = 0;
};
