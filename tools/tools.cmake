# SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
# SPDX-License-Identifier: MIT
# zelto-soap: one SOAP call from the command line with the app's client.
qt_add_executable(zelto-soap zelto-soap.cpp)
target_link_libraries(zelto-soap PRIVATE zelto_core zelto_services Qt6::Core Qt6::Network)
set_target_properties(zelto-soap PROPERTIES MACOSX_BUNDLE OFF WIN32_EXECUTABLE OFF)
