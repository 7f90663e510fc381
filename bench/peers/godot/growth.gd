# The Godot side of the growth table: a screen of shelves of goods as in peer.gd (a shelf, then
# 12 goods each a button with a picture, a price label and a badge: 49 nodes a shelf) at about
# 491, 2,000, 8,000 and 32,000 nodes. For each size, one line
#   peer growth n=SIZE nodes=N copy_us=.. frame_us=.. tap_us=.. heap_per_node=..
#   copy:  PackedScene.instance() of the screen (median; freed untimed);
#   frame: one frame of the main loop with the screen in the tree and nothing moving;
#   tap:   a press and a release on the last good, handed to the tree's input (median);
#   heap:  bytes of static memory one instance takes, per node.
# Its parent is peer.gd, whose helpers it shares.
extends Node

const SIZES = [491, 2000, 8000, 32000]
const GOODS_PER_SHELF = 12

var texture: ImageTexture
var size_index := 0
var live: Control
var last_good: Button
var presses := 0
var frames := 0
var frame_start := 0
var line := ""

func _ready() -> void:
	var image := Image.new()
	image.create(8, 8, false, Image.FORMAT_RGBA8)
	image.fill(Color(0.9, 0.7, 0.5))
	texture = ImageTexture.new()
	texture.create_from_image(image)
	Engine.target_fps = 0
	OS.low_processor_usage_mode = false
	start_size()

func make_screen(wanted: int) -> Control:
	var root := Control.new()
	root.name = "Screen"
	root.rect_size = Vector2(1280, 720)
	var shelves := int((wanted - 1 + 24) / 49)
	for shelf in range(shelves):
		var row := Control.new()
		row.name = "Shelf%d" % shelf
		row.rect_position = Vector2(40, 60 + shelf * 60)
		row.rect_size = Vector2(1200, 60)
		root.add_child(row)
		for g in range(GOODS_PER_SHELF):
			var good := Button.new()
			good.name = "purseButton%d" % (shelf * GOODS_PER_SHELF + g)
			good.rect_position = Vector2(g * 96, 2)
			good.rect_size = Vector2(90, 56)
			row.add_child(good)
			var pic := TextureRect.new()
			pic.name = "Picture"
			pic.texture = texture
			pic.expand = true
			pic.mouse_filter = Control.MOUSE_FILTER_PASS
			pic.rect_position = Vector2(21, 0)
			pic.rect_size = Vector2(48, 48)
			good.add_child(pic)
			var price := Label.new()
			price.name = "Price"
			price.text = "$60.00"
			price.rect_position = Vector2(5, 38)
			price.rect_size = Vector2(80, 20)
			good.add_child(price)
			var badge := ColorRect.new()
			badge.name = "Badge"
			badge.color = Color(1, 0.3, 0.3)
			badge.mouse_filter = Control.MOUSE_FILTER_PASS
			badge.rect_position = Vector2(82, -8)
			badge.rect_size = Vector2(16, 16)
			good.add_child(badge)
	get_parent().own(root, root)
	return root

func median(values: Array) -> float:
	values.sort()
	return float(values[values.size() / 2])

func start_size() -> void:
	var wanted: int = SIZES[size_index]
	var screen := make_screen(wanted)
	var packed := PackedScene.new()
	packed.pack(screen)
	var nodes: int = get_parent().count(screen)
	screen.free()
	var copies := 5 if wanted > 10000 else (20 if wanted > 3000 else 100)
	var spents := []
	for i in range(copies + 3):
		var t0 := OS.get_ticks_usec()
		var copy = packed.instance()
		var spent := OS.get_ticks_usec() - t0
		copy.free()
		if i >= 3:
			spents.append(spent)
	var before := OS.get_static_memory_usage()
	live = packed.instance()
	var heap := float(OS.get_static_memory_usage() - before) / nodes
	add_child(live)
	var shelf := live.get_child(live.get_child_count() - 1)
	last_good = shelf.get_child(shelf.get_child_count() - 1)
	last_good.connect("button_down", self, "_on_press")
	line = "peer growth n=%d nodes=%d copy_us=%.2f heap_per_node=%.1f" % [wanted, nodes, median(spents), heap]
	frames = 0
	set_process(true)

func _on_press() -> void:
	presses += 1

func tap_us() -> float:
	var at := last_good.get_global_rect().position + last_good.rect_size / 2
	var spents := []
	presses = 0
	for i in range(203):
		var down := InputEventMouseButton.new()
		down.button_index = BUTTON_LEFT
		down.pressed = true
		down.position = at
		down.global_position = at
		var up := down.duplicate()
		up.pressed = false
		var t0 := OS.get_ticks_usec()
		get_tree().input_event(down)
		get_tree().input_event(up)
		var spent := OS.get_ticks_usec() - t0
		if i >= 3:
			spents.append(spent)
	if presses == 0:
		return -1.0 # the tap missed the good
	return median(spents)

func _process(_delta: float) -> void:
	frames += 1
	var measured := 20 if SIZES[size_index] > 10000 else 200
	if frames == 10:
		frame_start = OS.get_ticks_usec() # the first frames lay the screen out
	elif frames == 10 + measured:
		var per_frame := float(OS.get_ticks_usec() - frame_start) / measured
		print("%s frame_us=%.2f tap_us=%.2f" % [line, per_frame, tap_us()])
		set_process(false)
		live.queue_free()
		size_index += 1
		if size_index == SIZES.size():
			get_tree().quit()
		else:
			call_deferred("start_size")
