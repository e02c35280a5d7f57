# Files of the QML module Flirtdex in this folder (paths relative to src).
list(APPEND FLIRTDEX_VIEW_SOURCES
  screens/interview/interview_analysis_state.cpp
  screens/interview/interview_analysis_state.h
  screens/interview/interview_answer_state.cpp
  screens/interview/interview_answer_state.h
  screens/interview/interview_list_model.cpp
  screens/interview/interview_list_model.h
  screens/interview/interview_page_state.cpp
  screens/interview/interview_page_state.h
)
list(APPEND FLIRTDEX_VIEW_QML
  screens/interview/InterviewAnalysisCard.qml
  screens/interview/InterviewAnalysisPage.qml
  screens/interview/InterviewAnswerDialog.qml
  screens/interview/InterviewHeadCard.qml
  screens/interview/InterviewPage.qml
  screens/interview/InterviewQuestionRow.qml
  screens/interview/InterviewRankRow.qml
)
list(APPEND FLIRTDEX_VIEW_FOLDERS screens/interview)
