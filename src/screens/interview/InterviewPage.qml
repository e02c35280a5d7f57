pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Flirtdex

// The interview: the person choice and the progress, then the questions by
// category, in one scrolling list. A tap on a question opens the answer dialog; "Analyse" opens the
// interview analysis on top of the window. Privacy mode hides all of it.
PageFrame {
    id: page
    objectName: "interviewPage"

    required property AppShellState shell

    function answer(position: int): void {
        (answerDialog.made() as InterviewAnswerDialog).openFor(interview.personId, interview.questionAt(position));
    }

    title: "Interview"
    subtitle: interview.subtitle

    InterviewPageState {
        id: interview
        objectName: "interviewState"
        active: page.visible
        privacy: page.shell.privacy
        onMessage: (text) => page.shell.message(text)
    }

    // The head card scrolls away with the questions, so a low window still
    // shows more than a few of them: it lies in the list's content, in the
    // room the top margin keeps above the first row. (A list's header would
    // be built outside this file's bound context.)
    ListView {
        id: list
        objectName: "interview.list"
        anchors.fill: parent
        visible: interview.contentShown
        topMargin: headCard.height + 12
        // The card's texts find their height after the list has placed its
        // start: a list still at its head follows the card's new height.
        onTopMarginChanged: if (!moving && contentY <= originY) contentY = originY - topMargin
        InterviewHeadCard {
            id: headCard
            parent: list.contentItem
            y: list.originY - list.topMargin
            width: list.width
            interview: interview
            onAnalysisRequested: page.shell.openOverlay("InterviewAnalysisPage.qml", {})
        }
        clip: true
        spacing: 4
        activeFocusOnTab: true
        keyNavigationEnabled: true
        boundsBehavior: Flickable.StopAtBounds
        bottomMargin: 88
        model: interview.questions
        Accessible.role: Accessible.List
        Accessible.name: qsTr("Interview")
        ScrollBar.vertical: ScrollBar {}
        delegate: InterviewQuestionRow {
            id: row
            onToggleRequested: interview.toggleCategory(row.category)
            onAnswerRequested: page.answer(row.index)
        }
        Keys.onReturnPressed: (event) => { if (!event.isAutoRepeat) (list.currentItem as InterviewQuestionRow)?.activate(); }
        Keys.onEnterPressed: (event) => { if (!event.isAutoRepeat) (list.currentItem as InterviewQuestionRow)?.activate(); }
    }
    BusyIndicator {
        objectName: "interview.busy"
        anchors.centerIn: parent
        running: interview.busy
        visible: interview.busy
        Accessible.name: qsTr("Wird geladen …")
    }
    EmptyView {
        objectName: "interview.noPersons"
        anchors.fill: parent
        visible: interview.noPersons
        icon: "forum_outlined"
        message: "Lege zuerst eine Person an, um ein Interview zu starten."
    }
    EmptyView {
        objectName: "interview.hidden"
        anchors.fill: parent
        visible: interview.hidden
        icon: "visibility_off_outlined"
        message: "Im Privacy Mode sind Interview-Inhalte ausgeblendet."
    }

    DialogLoader {
        id: answerDialog
        file: "InterviewAnswerDialog.qml"
        initial: ({ objectName: "interview.answerDialog" })
    }
    Connections {
        target: answerDialog.item as InterviewAnswerDialog
        function onMessage(text: string): void {
            page.shell.message(text);
        }
    }
}
