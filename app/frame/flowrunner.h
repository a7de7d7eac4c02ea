// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#pragma once

#include "app/frame/appinstance.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

/// Runs a UI flow against this app: a subset of the Maestro YAML flow format.
///
/// A flow file is an optional header document (`env:` defaults for ${NAME}) and, after
/// `---`, a list of commands:
///
///   - launchApp                       (re)starts the app; `clearState: true` first empties
///                                     the private storage and the credential store
///   - tapOn: <selector>               waits for the control, then taps its centre
///   - inputText: "text"               types into the focused input
///   - eraseText: 20                   deletes that many characters (default 50)
///   - pressKey: Enter | Back
///   - back                            the back button's action on the selected tab
///   - assertVisible: <selector>       waits up to 7 s for the control to be shown
///   - assertNotVisible: <selector>    waits up to 7 s for it to be gone
///   - extendedWaitUntil: {visible: <selector>, notVisible: <selector>, timeout: ms}
///   - takeScreenshot: name            writes <screenshot dir>/name.png
///   - runFlow: file.yaml | {file: f, env: {NAME: value}}
///   - setClock: "2026-12-23T14:50:00" pins the app's clock ("release" lets it go)
///   - advanceClock: 60000             moves a pinned clock on by that many milliseconds
///   - waitForAnimationToEnd           lets pending events and animations run
///   - pushView: {tab: 5, view: AboutView, data: "More"}
///                                     pushes a screen as the app's screens do (a test aid
///                                     for the frame; `tab` defaults to the selected one)
///   - resizeWindow: {width: 800, height: 412}   turns the window (landscape, portrait)
///   - serviceControl: {url: "http://127.0.0.1:N/_control/listen", body: '{"on": false}'}
///                                     posts to the stand-in service's control path (GET
///                                     without body; `contains` / `notContains` check the
///                                     answer), on this machine only
///
///   - checkLayout: NAME | {name: NAME, known: file.yaml}
///                                     walks the screen shown (LayoutCheck) and prints its
///                                     faults; those the known cases of the file allow
///                                     do not count
///   - assertLayoutClean               fails when a checkLayout before found a fault
///
/// A selector is a text (a regular expression over the shown text, matched whole) or a
/// map of `id` (objectName), `text`, `index` (among the matches, in tree order) and
/// `optional` (a missing control is no failure). A failed step ends the run with exit
/// status 1, printing the step, what was shown instead and a screenshot path.
class FlowRunner : public QObject
{
    Q_OBJECT
public:
    FlowRunner(const AppInstance::Options &options, const QString &flowFile, QObject *parent = nullptr);
    ~FlowRunner() override;

    /// NAME=VALUE texts for ${NAME} in the flow (over the header's env).
    void setVariables(const QStringList &assignments);
    /// Where screenshots go; default: "screenshots" beside the flow file.
    void setScreenshotDirectory(const QString &dir);

public Q_SLOTS:
    /// Runs the flow, then quits the application with 0 (passed) or 1 (a step failed).
    void run();

private:
    struct Private;
    std::unique_ptr<Private> d;
};
