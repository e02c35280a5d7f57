# Files of flirtdex-cli (paths relative to src); each command is one file.
list(APPEND FLIRTDEX_CLI_SOURCES
  cli/cli.cpp
  cli/cli.h
  cli/cmd_add_person.cpp
  cli/cmd_backup.cpp
  cli/cmd_check_update.cpp
  cli/cmd_compatibility.cpp
  cli/cmd_dashboard.cpp
  cli/cmd_export.cpp
  cli/cmd_import_csv.cpp
  cli/cmd_import_vcard.cpp
  cli/cmd_info.cpp
  cli/cmd_interview_analysis.cpp
  cli/cmd_persons.cpp
  cli/cmd_pin.cpp
  cli/cmd_ranking.cpp
  cli/cmd_rewards.cpp
  cli/main.cpp
)
