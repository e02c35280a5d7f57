# One folder per screen; each lists its own files.
include(screens/people/sources.cmake)
include(screens/person_editor/sources.cmake)
include(screens/person_detail/sources.cmake)
include(screens/pin/sources.cmake)
include(screens/rewards/sources.cmake)
include(screens/start/sources.cmake)
include(screens/update/sources.cmake)
