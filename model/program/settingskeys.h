/*
 * Names the keys of the per-user settings store as shared constant strings, so that every reader
 * and writer uses one spelling. A key with a slash falls into a QSettings group: defaults for the
 * nine image values, options for view and confirmation choices, and library for the root, while
 * the window and directory keys sit at the top level.
 */
#pragma once

#include <QString>

// Every key of the per-user settings store.
namespace SettingsKeys {

// DefaultsStore reads and writes the nine defaults under this group. Renaming any string here
// leaves the values in existing stores unread, and each one falls back to its built-in default.
inline const QString hasAlpha = QStringLiteral("defaults/hasAlpha");
inline const QString numAnimations = QStringLiteral("defaults/numAnimations");
inline const QString horizontalAnimation = QStringLiteral("defaults/horizontalAnimation");
// Crossed on purpose: stores written by every earlier version keep the Vertical Resizable default
// under the horizontal key and the other way round.
inline const QString verticalResizableDefault = QStringLiteral("defaults/horizontalResizable");
inline const QString horizontalResizableDefault = QStringLiteral("defaults/verticalResizable");
inline const QString fixedTop = QStringLiteral("defaults/fixedTop");
inline const QString fixedBottom = QStringLiteral("defaults/fixedBottom");
inline const QString fixedLeft = QStringLiteral("defaults/fixedLeft");
inline const QString fixedRight = QStringLiteral("defaults/fixedRight");

// The settings outside the nine defaults begin here, all under the options group.
inline const QString autoLoadDirectory = QStringLiteral("options/autoLoadDirectory");
inline const QString useMagicPink = QStringLiteral("options/useMagicPink");
inline const QString dontConfirmSaveDefaults = QStringLiteral("options/dontConfirmSaveDefaults");
inline const QString dontConfirmLoadDirectory = QStringLiteral("options/dontConfirmLoadDirectory");
inline const QString dontConfirmSaveChanges = QStringLiteral("options/dontConfirmSaveChanges");
inline const QString dontConfirmExit = QStringLiteral("options/dontConfirmExit");
inline const QString dontConfirmSetAllDefault = QStringLiteral("options/dontConfirmSetAllDefault");
inline const QString dontConfirmRemoveTextFiles =
        QStringLiteral("options/dontConfirmRemoveTextFiles");

inline const QString showFrameBoundaries = QStringLiteral("options/showFrameBoundaries");
inline const QString showFixedEdges = QStringLiteral("options/showFixedEdges");
inline const QString dontConfirmCreateMissing = QStringLiteral("options/dontConfirmCreateMissing");
inline const QString dontConfirmRemoveSelected =
        QStringLiteral("options/dontConfirmRemoveSelected");
inline const QString frameRate = QStringLiteral("options/frameRate");
inline const QString singleFrame = QStringLiteral("options/singleFrame");
inline const QString problemsOnly = QStringLiteral("options/problemsOnly");

// Keys without a slash sit at the top level of the store, outside any group.
inline const QString windowPos = QStringLiteral("windowPos");
inline const QString splitterState = QStringLiteral("splitterState");
inline const QString dirHistory = QStringLiteral("dirHistory");
inline const QString currentDir = QStringLiteral("currentDir");
inline const QString windowState = QStringLiteral("windowState");
// The only key in the library group.
inline const QString libraryRoot = QStringLiteral("library/root");

} // namespace SettingsKeys
