/*
 * Holds the introspection XML of both interfaces and hands out the parsed description of each.
 * GDBus checks incoming calls against this data, so it decides which methods, argument types and
 * properties can reach the service's handlers. A member added to the XML therefore also needs its
 * answer in the code that handles calls and property reads.
 */
#include "mpris/mpris_interfaces.hpp"

#include <stdexcept>

#include "core/owned.hpp"

namespace tolmar::mpris {
namespace {

using NodeInfoPtr = Owned<GDBusNodeInfo, g_dbus_node_info_unref>;

// Position changes all the time: clients read it, and Seeked tells of jumps.
constexpr const char* kXml = R"(<node>
  <interface name="org.mpris.MediaPlayer2">
    <method name="Raise"/>
    <method name="Quit"/>
    <property name="CanQuit" type="b" access="read"/>
    <property name="CanRaise" type="b" access="read"/>
    <property name="HasTrackList" type="b" access="read"/>
    <property name="Identity" type="s" access="read"/>
    <property name="DesktopEntry" type="s" access="read"/>
    <property name="SupportedUriSchemes" type="as" access="read"/>
    <property name="SupportedMimeTypes" type="as" access="read"/>
  </interface>
  <interface name="org.mpris.MediaPlayer2.Player">
    <method name="Next"/>
    <method name="Previous"/>
    <method name="Pause"/>
    <method name="PlayPause"/>
    <method name="Stop"/>
    <method name="Play"/>
    <method name="Seek"><arg name="Offset" type="x" direction="in"/></method>
    <method name="SetPosition">
      <arg name="TrackId" type="o" direction="in"/>
      <arg name="Position" type="x" direction="in"/>
    </method>
    <signal name="Seeked"><arg name="Position" type="x"/></signal>
    <property name="PlaybackStatus" type="s" access="read"/>
    <property name="Rate" type="d" access="read"/>
    <property name="Metadata" type="a{sv}" access="read"/>
    <property name="Position" type="x" access="read">
      <annotation name="org.freedesktop.DBus.Property.EmitsChangedSignal" value="false"/>
    </property>
    <property name="MinimumRate" type="d" access="read"/>
    <property name="MaximumRate" type="d" access="read"/>
    <property name="CanGoNext" type="b" access="read"/>
    <property name="CanGoPrevious" type="b" access="read"/>
    <property name="CanPlay" type="b" access="read"/>
    <property name="CanPause" type="b" access="read"/>
    <property name="CanSeek" type="b" access="read"/>
    <property name="CanControl" type="b" access="read">
      <annotation name="org.freedesktop.DBus.Property.EmitsChangedSignal" value="const"/>
    </property>
  </interface>
</node>)";

// Parses on the first call and keeps the result in a static, so the pointers given out stay valid
// while the process runs. Callers borrow them and must not unref. If parsing throws, the static
// stays uninitialised and the next call tries again.
GDBusNodeInfo* node() {
  static const NodeInfoPtr info = [] {
    ErrorSlot error;
    NodeInfoPtr parsed(g_dbus_node_info_new_for_xml(kXml, error.out()));
    // A null result means the XML above is malformed, a mistake in the program and not a condition
    // of the bus, hence logic_error.
    if (!parsed)
      throw std::logic_error("the media player interfaces do not parse: " + error.message());
    return parsed;
  }();
  return info.get();
}

}  // namespace

// The lookup gives a pointer into the parsed node, or null when the XML has no interface of that
// name, so a rename must change both the constant and the XML.
GDBusInterfaceInfo* root_interface_info() {
  return g_dbus_node_info_lookup_interface(node(), kRootInterface);
}

GDBusInterfaceInfo* player_interface_info() {
  return g_dbus_node_info_lookup_interface(node(), kPlayerInterface);
}

}  // namespace tolmar::mpris
