-- Builds an Ardour session in which the Quor VST3 on one MIDI track plays
-- the given notes while one of its parameters follows the given automation.
-- The track and the master bus are left unpanned, so an export holds the
-- plugin's samples as they are.
--   ardour7-lua kick_session.lua DIR NAME RATE PARAMETER LENGTH n:FRAME... a:FRAME:VALUE...
local dir, name, rate, parameter, length = arg[1], arg[2], tonumber(arg[3]), arg[4], tonumber(arg[5])

local function fail(message)
  print("kick_session.lua: " .. message)
  io.stdout:flush()
  os.exit(1)
end

local notes, points = {}, {}
for i = 6, #arg do
  local kind, frame, value = arg[i]:match("^(%a):(%d+):?(.*)$")
  if kind == "n" then
    notes[#notes + 1] = tonumber(frame)
  elseif kind == "a" and tonumber(value) then
    points[#points + 1] = { tonumber(frame), tonumber(value) }
  else
    fail("cannot read " .. arg[i])
  end
end

AudioEngine:set_backend("None (Dummy)", "", "")
if not create_session(dir, name, rate) then fail("cannot create the session") end

local quor = ARDOUR.LuaAPI.new_plugin_info("Quor", ARDOUR.PluginType.VST3)
if quor:isnil() then fail("Ardour did not find the Quor VST3") end
local tracks = Session:new_midi_track(ARDOUR.ChanCount(ARDOUR.DataType("midi"), 1),
  ARDOUR.ChanCount(ARDOUR.DataType("audio"), 1), true, quor, nil, nil, 1, "Kick",
  ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, false, false)
if tracks:size() ~= 1 then fail("cannot add the track") end
local track = tracks:front()
local insert = track:nth_plugin(0)
if insert:isnil() then fail("the track has no Quor") end

track:panner_shell():set_bypassed(true)
Session:master_out():panner_shell():set_bypassed(true)

-- An empty MIDI region: a bounce of the still empty track, taken before the
-- instrument so that it stays MIDI. Ardour sets the session range (what it
-- exports) from a region inserted within an "insert region" operation.
local region = track:bounce_range(0, length, ARDOUR.InterThreadInfo(), track:nth_processor(0), false, "notes")
if region:isnil() then fail("cannot make a MIDI region") end
Session:begin_reversible_command("insert region")
track:playlist():add_region(region, Temporal.timepos_t(0), 1, false)
Session:commit_reversible_command(nil)

local model = region:to_midiregion():model()
local diff = model:new_note_diff_command("notes")
for _, frame in ipairs(notes) do
  diff:add(ARDOUR.LuaAPI.new_noteptr(0, Temporal.timepos_t(frame):beats(), Temporal.Beats(1, 0), 36, 127))
end
model:apply_diff_command_as_commit(Session, diff)

local plugin = insert:to_insert():plugin(0)
local index, number = nil, nil
for j = 0, plugin:parameter_count() - 1 do
  local n, ok = plugin:nth_parameter(j, false)
  if ok and plugin:parameter_label(n) == parameter then
    index, number = j, n
    break
  end
end
if not index then fail("Quor has no parameter " .. parameter) end
local _, curve = ARDOUR.LuaAPI.plugin_automation(insert, index)
-- Each value holds until the next point: steps, not ramps.
curve:set_interpolation(Evoral.InterpolationStyle.Discrete)
for _, point in ipairs(points) do
  curve:add(Temporal.timepos_t(point[1]), point[2], false, false)
end
local control = insert:to_automatable():automation_control(
  Evoral.Parameter(ARDOUR.AutomationType.PluginAutomation, 0, number), false)
control:set_automation_state(ARDOUR.AutoState.Play)
if control:automation_state() ~= ARDOUR.AutoState.Play then
  fail("Ardour does not let " .. parameter .. " be automated")
end

Session:locations():session_range_location():set(Temporal.timepos_t(0), Temporal.timepos_t(length))
if Session:current_start_sample() ~= 0 or Session:current_end_sample() ~= length then
  fail("cannot set the session range")
end
Session:save_state("", false, false, false, false, false)
print(string.format("kick_session.lua: %d notes, %d points of %s, at %d Hz", #notes, #points, parameter,
  Session:nominal_sample_rate()))
io.stdout:flush()
close_session()
